#include "form1.h"

#include "effect/tick.h"
#include "motifs/motifs.h"
#include "platform/picture/picture_loader.h"
#include "platform/qt/plain_message.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <exception>

namespace {

constexpr int kTwips = platform::kTwipsPerPixel;

// The window's inner area at start, in twips (446 x 323 pixels).
constexpr int kStartInnerWidth = 6690;
constexpr int kStartInnerHeight = 4845;

// The relayout's constants, in twips of the outer height: the buttons' top
// stands 675 below it, the display ends 705 above it, 2 px above the buttons.
constexpr int kButtonTopFromBottom = 675;
constexpr int kDisplayBottomFromBottom = 705;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kButtonGrey = 0x404040;
constexpr std::uint32_t kPressedGrey = 0x525252;
constexpr std::uint32_t kGreen = 0x00FF00;

// The buttons stand in a row from the left, one for each motif slot in the
// order of the slots: 120, 480, 840, ... twips from the left edge.
constexpr int kFirstButtonLeft = 120;
constexpr int kButtonPitch = 360;
constexpr int kButtonSize = 255;
constexpr int kButtonTopAtDesign = 5760;

constexpr int kSlotSize = 1560; // an empty slot's outer size: 100 px plus the frame
constexpr int kTickMs = 10;

} // namespace

Form1::Form1(FormServices services)
    : Timer1(this),
      Picture2(this, platform::Border::None, platform::AutoSize::Off, platform::Retention::NotRetained),
      Picture5(6735, 5610),
      CommonDialog1(this),
      m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Quorvane"));
    setWindowIcon(motifs::windowIcon());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(platform::pixelFromColour(kBlack)));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kStartInnerWidth / kTwips, kStartInnerHeight / kTwips);

    Timer1.setInterval(kTickMs);
    connect(&Timer1, &platform::Timer::timer, this, &Form1::Timer1_Timer);
    // Each present carries the ticks due by its target.
    Picture2.setBeforePresent([this](std::chrono::nanoseconds ahead) { Timer1.runDue(ahead); });

    Picture2.setBackColor(kBlack);
    Picture2.setLeft(1200);
    Picture2.setTop(-600);
    Picture2.setWidth(6735);
    Picture2.setHeight(5610);
    Picture2.setVisible(true);
    platform::setAccessible(Picture2.widget(), QAccessible::Animation, tr("Quorvane picture"));

    // The buffer is hidden and black; where it stands does not matter.

    createMotifSlots();
    createMotifButtons();

    CommonDialog1.DialogTitle = tr("Import Your Own Image");
    // The dialog's five choices, each widened to every name its
    // format goes by; "All Images" also takes PNG and WebP, which the import
    // reads as well. Only the descriptions are translated.
    CommonDialog1.Filter =
        QStringList{tr("All Files (*.*)"), QStringLiteral("*.*"),
                    tr("JPEG Images"),     QStringLiteral("*.jpg;*.jpeg;*.jpe;*.jfif"),
                    tr("GIF Images"),      QStringLiteral("*.gif"),
                    tr("BMP Images"),      QStringLiteral("*.bmp;*.dib"),
                    tr("All Images"),      QStringLiteral("*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.webp")}
            .join(QLatin1Char('|'));

    connect(&m_import, &platform::PictureImport::finished, this, &Form1::importArrived);

    // Enabled from the start: the first tick comes once the event loop runs.
    Timer1.setEnabled(true);
}

Form1::~Form1() = default;

void Form1::createMotifSlots()
{
    for (int i = 0; i < int(Picture1.size()); ++i) {
        auto slot = std::make_unique<platform::PictureBox>(this, platform::Border::Default, platform::AutoSize::On);
        slot->setVisible(false);
        slot->setWidth(kSlotSize);
        slot->setHeight(kSlotSize);
        if (i < motifs::kBuiltInCount)
            slot->setPicture(motifs::builtInPicture(i));
        Picture1[i] = std::move(slot);
    }
}

void Form1::createMotifButtons()
{
    const QFont font = platform::controlFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (int i = 0; i < int(Option1.size()); ++i) {
        auto button = std::make_unique<platform::Label>(this, i);
        button->setLeft(kFirstButtonLeft + kButtonPitch * i);
        button->setTop(kButtonTopAtDesign);
        button->setWidth(kButtonSize);
        button->setHeight(kButtonSize);
        button->setCaption(QString::fromLatin1(motifs::kMotifs[i].caption));
        button->setBackColor(kButtonGrey);
        button->setForeColor(kGreen);
        button->setFont(font);
        button->setAccessibleName(motifs::accessibleName(i));
        connect(button.get(), &platform::Label::mouseDown, this, &Form1::Option1_MouseDown);
        connect(button.get(), &platform::Label::mouseUp, this, &Form1::Option1_MouseUp);
        connect(button.get(), &platform::Label::click, this, &Form1::Option1_Click);
        Option1[i] = std::move(button);
    }
}

void Form1::start(QScreen* on)
{
    Form_Load();
    QScreen* screen = on ? on : QGuiApplication::primaryScreen();
    if (screen)
        setScreen(screen);
    // Centred on the screen, the design frame included. Where the window
    // system places windows itself (Wayland) it is left to do so.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        if (screen) {
            QRect outer(QPoint(), size() + kDesignFrame);
            outer.moveCenter(screen->availableGeometry().center());
            setGeometry(QRect(outer.topLeft() + kDesignInnerOrigin, size()));
        }
    }
    show();
}

QSize Form1::outerSize() const
{
    return size() + kDesignFrame;
}

int Form1::Width() const
{
    return outerSize().width() * kTwips;
}

int Form1::Height() const
{
    return outerSize().height() * kTwips;
}

void Form1::Form_Load()
{
    // Loading goes on past a failure; the relayout simply ends where it failed.
    try {
        Form_Resize();
    } catch (const std::exception&) {
    }
}

void Form1::Form_Resize()
{
    Timer1.setEnabled(false);
    for (auto& button : Option1)
        button->setTop(Height() - kButtonTopFromBottom);
    Picture2.Cls();
    Picture2.setVisible(false);
    Picture2.setWidth(Width());
    Picture2.setLeft(0);
    Picture2.setTop(0);
    // A window no taller than the margin (minimised, say) leaves the display
    // no height: every copy then draws nothing until the next real size.
    Picture2.setHeight(std::max(0, Height() - kDisplayBottomFromBottom));
    Picture2.setVisible(true);
    Picture5.setSize(Picture2.width(), Picture2.height());
    restartTicks();
}

void Form1::Timer1_Timer()
{
    effect::tick(drift, *m_services.clock, *m_services.random, {Picture2, Picture5, *Picture1[drift.chosen]},
                 Timer1.lateness());
}

void Form1::Option1_MouseDown(int Index, int, int, float, float)
{
    Option1[Index]->setBackColor(kPressedGrey);
    Option1[Index]->Refresh();
}

void Form1::Option1_MouseUp(int Index, int, int, float, float)
{
    Option1[Index]->setBackColor(kButtonGrey);
    Option1[Index]->Refresh();
}

void Form1::Option1_Click(int Index)
{
    // A choice made while a picture decodes wins over that picture.
    cancelImport();
    if (Index == motifs::kImportSlot) {
        CommonDialog1.ShowOpen();
        const QString path = CommonDialog1.FileName;
        if (path.isEmpty())
            return;
        importFile(path);
        return;
    }
    choose(Index);
}

void Form1::choose(int Index)
{
    effect::recentre(drift);
    Picture2.Cls();
    drift.chosen = std::int16_t(Index);
}

void Form1::importFile(const QString& path)
{
    startImport(tr("\"%1\" could not be imported").arg(platform::isolated(QFileInfo(path).fileName())), path);
    m_import.start(path);
}

void Form1::importData(const QByteArray& bytes, const QString& failed)
{
    startImport(failed, QString());
    m_import.start(bytes);
}

void Form1::startImport(const QString& failed, const QString& path)
{
    cancelImport();
    m_importFailed = failed;
    m_importPath = path;
    setImporting(true);
}

void Form1::cancelImport()
{
    m_import.cancel();
    setImporting(false);
}

void Form1::setImporting(bool importing)
{
    if (importing == m_importing)
        return;
    m_importing = importing;
    emit importingChanged(importing);
}

void Form1::importArrived(const platform::LoadResult& loaded)
{
    setImporting(false);
    if (!loaded.ok()) {
        // Nothing has changed, and nothing does: the motif that was drawn
        // goes on drifting while the message is up and after it.
        if (!m_importPath.isEmpty())
            emit importFailed(m_importPath, loaded.reason);
        showImportFailure(m_importFailed, loaded.reason);
        return;
    }
    // The frames the display keeps until its next present still read the import slot's
    // old picture, which setPicture lets go: the clear of choose() forgets
    // them, and nothing may draw or read the display in between.
    Picture1[motifs::kImportSlot]->setPicture(loaded.picture);
    choose(motifs::kImportSlot);
}

void Form1::showImportFailure(const QString& failed, const QString& reason)
{
    //: What could not be imported, and why.
    warn(QStringLiteral("ImportFailed"), tr("%1: %2").arg(failed, platform::afterColon(reason)), QString());
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Form1::closeEvent(QCloseEvent* event)
{
    cancelImport();
    QWidget::closeEvent(event);
}

void Form1::setPaused(bool paused)
{
    const bool changed = paused != m_paused;
    m_paused = paused;
    restartTicks();
    if (changed)
        emit pausedChanged(paused);
}

void Form1::restartTicks()
{
    Timer1.setEnabled(!m_paused);
}

void Form1::warn(const QString& name, const QString& text, const QString& reason)
{
    // Both texts hold names and reasons from outside.
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
    platform::setPlainTexts(box, text, reason);
    box.setObjectName(name);
    box.exec();
}
