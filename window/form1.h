// Form1: the program's one window. It owns every control and the drift state,
// and reacts to the four events the program knows: the timer's tick, a press,
// release and click on a motif button, and a change of the window's size.
// What the desktop adds (keys, full screen, the still, drop and paste, the
// screensaver's hack) sits in units beside it that act on what it gives
// them: its controls, the import, and the pause of its timer.
#pragma once

#include "effect/drift.h"
#include "motifs/motifs.h"
#include "platform/qt/controls.h"
#include "platform/picture/picture_loader.h"
#include "platform/core/numbers.h"

#include <QWidget>

#include <array>
#include <memory>

class QScreen;

// What the window draws its numbers from. The defaults are the system clock
// and the real generator; tests pass their own.
struct FormServices {
    std::unique_ptr<platform::Clock> clock = std::make_unique<platform::SystemClock>();
    std::unique_ptr<platform::RandomSource> random = std::make_unique<platform::Random>();
};

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(FormServices services = {});
    ~Form1() override;

    // Loads, then shows the window centred on the screen (the primary one
    // unless another is given); the showing brings the first resize, and from
    // then on the timer ticks. A full-screen window fills that screen.
    void start(QScreen* on = nullptr);

    // The window's outer size in twips: the inner area plus the frame and
    // caption the window was designed with (see outerSize).
    int Width() const;
    int Height() const;

    // Event handlers.
    void Form_Load();
    void Form_Resize();
    void Timer1_Timer();
    void Option1_Click(int Index);
    void Option1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Option1_MouseUp(int Index, int Button, int Shift, float X, float Y);

    // The import of a picture file into the import slot as the "i" button does it once
    // its dialog has given a path: loaded, put in, recentred, cleared, chosen;
    // a file that cannot be used shows its reason and changes nothing. The
    // decoding runs in the decoder's process: this returns at once, the ticks
    // go on with the old motif under a busy cursor, and the rest follows
    // when the picture arrives. A click on a motif button, another import or
    // closing the window cancels it, and nothing of it happens.
    void importFile(const QString& path);
    // The same for the bytes of a picture file; failed is the first half of
    // the message of a refusal, which says what could not be imported ("The
    // pasted picture could not be imported").
    void importData(const QByteArray& bytes, const QString& failed);
    const platform::PictureImport& pictureImport() const { return m_import; }
    // From the start of an import to its end or cancel.
    bool isImporting() const { return m_importing; }
    // The message of an import that failed or was refused, one sentence:
    // failed, as for importData(), then the reason after a colon.
    void showImportFailure(const QString& failed, const QString& reason);

    // While paused no tick runs and Timer1 stays off, through any relayout,
    // until the picture is resumed.
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused);

    // A warning of the window, named for tests, with the reason below it, both
    // shown as plain text; the screensaver's hack shows none.
    virtual void warn(const QString& name, const QString& text, const QString& reason);

signals:
    // A file given to importFile() could not be used: its path and the
    // loader's reason, sent before the message box shows them.
    void importFailed(const QString& path, const QString& reason);
    // An import started, or ended one way or another.
    void importingChanged(bool importing);
    void pausedChanged(bool paused);

public:
    // The controls, by the names the handlers use.
    platform::Timer Timer1;
    platform::PictureBox Picture2; // the display
    platform::DeferredBuffer Picture5; // the buffer, hidden: its copies are carried out on the display
    std::array<std::unique_ptr<platform::PictureBox>, motifs::kSlotCount> Picture1; // the motif slots, hidden
    std::array<std::unique_ptr<platform::Label>, motifs::kSlotCount> Option1;       // the motif buttons
    platform::CommonDialog CommonDialog1; // the import's open-file dialog

    // The drift state.
    effect::DriftState drift;

    // The frame and caption the layout was designed for, in pixels: 2 across
    // and 25 down. Window systems draw frames of their own, or none (Wayland's
    // client-side decorations, tiling window managers, full screen); the
    // layout takes this one whatever they draw, so the buttons keep their
    // place above the bottom edge everywhere.
    static constexpr QSize kDesignFrame{2, 25};
    // Where the inner area sits in it: 1 px in from the left, below a
    // caption 20 px high.
    static constexpr QPoint kDesignInnerOrigin{1, 20};

protected:
    // The outer size in pixels: the inner size plus the design frame. Tests
    // override it to lay the window out for sizes of their choosing.
    virtual QSize outerSize() const;

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls of the motif table's rows: the hidden slots, the built-in
    // ones holding their pictures, and the buttons in a row along the bottom.
    void createMotifSlots();
    void createMotifButtons();
    // The end of a click: the drift recentred, the display cleared, the
    // motif of slot Index chosen, in that order.
    void choose(int Index);
    void startImport(const QString& failed, const QString& path);
    void importArrived(const platform::LoadResult& loaded);
    void cancelImport();
    void setImporting(bool importing);

    // Timer1 on unless the picture is paused, its interval started afresh.
    // The relayout's last step and a pause or resume all come here, so that
    // a relayout never sets a paused picture going.
    void restartTicks();

    FormServices m_services;
    platform::PictureImport m_import;
    QString m_importFailed; // of the import running, its message's first half
    QString m_importPath; // and its file's path, empty for bytes
    bool m_paused = false;
    bool m_importing = false;
};
