#include "form1.h"

#include "effect/tick.h"
#include "motifs/motifs.h"
#include "platform/qt/picture_loader.h"
#include "platform/qt/picture_saver.h"

#include <QAction>
#include <QDateTime>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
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

constexpr int kButtonLefts[6] = {120, 480, 840, 1200, 1560, 1920};
constexpr int kButtonSize = 255;
constexpr int kButtonTopAtDesign = 5760;
constexpr const char* kButtonCaptions[6] = {"1", "2", "3", "4", "5", "i"};

// The keys that click the buttons, by index.
constexpr Qt::Key kButtonKeys[6] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_I};

constexpr int kSlotSize = 1560; // an empty slot's outer size: 100 px plus the frame
constexpr int kTickMs = 10;
// How long the pointer rests over the display in full screen before it hides.
constexpr int kPointerRestMs = 2000;

} // namespace

Form1::Form1(FormServices services)
    : Timer1(this),
      Picture2(this, platform::Border::None, platform::AutoSize::Off, platform::Retention::NotRetained),
      Picture5(6735, 5610),
      CommonDialog1(this),
      CommonDialog2(this),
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

    Picture2.setBackColor(kBlack);
    Picture2.setLeft(1200);
    Picture2.setTop(-600);
    Picture2.setWidth(6735);
    Picture2.setHeight(5610);
    Picture2.setVisible(true);
    platform::setAccessible(Picture2.widget(), QAccessible::Animation, tr("Quorvane picture"));

    // The buffer is hidden and black; where it stands does not matter.

    for (int i = 0; i < int(Picture1.size()); ++i) {
        auto slot = std::make_unique<platform::PictureBox>(this, platform::Border::Default, platform::AutoSize::On);
        slot->setVisible(false);
        slot->setWidth(kSlotSize);
        slot->setHeight(kSlotSize);
        if (i < motifs::kBuiltInCount)
            slot->setPicture(motifs::builtInPicture(i));
        Picture1[i] = std::move(slot);
    }

    const QFont font = platform::controlFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (int i = 0; i < int(Option1.size()); ++i) {
        auto button = std::make_unique<platform::Label>(this, i);
        button->setLeft(kButtonLefts[i]);
        button->setTop(kButtonTopAtDesign);
        button->setWidth(kButtonSize);
        button->setHeight(kButtonSize);
        button->setCaption(QString::fromLatin1(kButtonCaptions[i]));
        button->setBackColor(kButtonGrey);
        button->setForeColor(kGreen);
        button->setFont(font);
        const QString name = i < motifs::kBuiltInCount ? tr("Motif %1").arg(i + 1) : tr("Import a picture");
        button->setAccessibleName(name);
        button->setToolTipText(tr("%1 (key %2)").arg(name, QKeySequence(kButtonKeys[i]).toString(QKeySequence::NativeText)));
        connect(button.get(), &platform::Label::mouseDown, this, &Form1::Option1_MouseDown);
        connect(button.get(), &platform::Label::mouseUp, this, &Form1::Option1_MouseUp);
        connect(button.get(), &platform::Label::click, this, &Form1::Option1_Click);
        Option1[i] = std::move(button);
    }

    CommonDialog1.DialogTitle = QStringLiteral("Import Your Own Image");
    CommonDialog1.Filter = QStringLiteral(
        "All Files (*.*)|*.*|JPEG Images|*.jpg|GIF Images|*.gif|BMP Images|*.bmp|All Images|*.bmp;*.gif;*.jpg");
    CommonDialog2.DialogTitle = tr("Save a Still");
    CommonDialog2.Filter = QStringLiteral("PNG Images|*.png");

    addKeys();
    setAcceptDrops(true);

    // The display tells of double clicks and of the pointer's moves.
    Picture2.widget()->setMouseTracking(true);
    Picture2.widget()->installEventFilter(this);
    m_pointerRest.setSingleShot(true);
    m_pointerRest.setInterval(kPointerRestMs);
    connect(&m_pointerRest, &QTimer::timeout, this, &Form1::hidePointer);

    connect(&m_import, &platform::PictureImport::finished, this, &Form1::importArrived);

    // Enabled from the start: the first tick comes once the event loop runs.
    Timer1.setEnabled(true);
}

Form1::~Form1() = default;

void Form1::start()
{
    Form_Load();
    // Centred on the screen, the design frame included. Where the window
    // system places windows itself (Wayland) it is left to do so.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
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
    startImport(QFileInfo(path).fileName(), path);
    m_import.start(path);
}

void Form1::importData(const QByteArray& bytes, const QString& name)
{
    startImport(name, QString());
    m_import.start(bytes);
}

void Form1::startImport(const QString& name, const QString& path)
{
    cancelImport();
    m_importName = name;
    m_importPath = path;
    m_importing = true;
    updatePointer();
}

void Form1::cancelImport()
{
    m_import.cancel();
    m_importing = false;
    updatePointer();
}

void Form1::importArrived(const platform::LoadResult& loaded)
{
    m_importing = false;
    updatePointer();
    if (!loaded.ok()) {
        // Nothing has changed, and nothing does: the motif that was drawn
        // goes on drifting while the message is up and after it.
        if (!m_importPath.isEmpty())
            emit importFailed(m_importPath, loaded.reason);
        showImportFailure(m_importName, loaded.reason);
        return;
    }
    Picture1[motifs::kImportSlot]->setPicture(loaded.picture);
    choose(motifs::kImportSlot);
}

void Form1::showImportFailure(const QString& name, const QString& reason)
{
    warn(QStringLiteral("ImportFailed"), tr("The picture \"%1\" could not be imported.").arg(name), reason);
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

void Form1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        pointerMoved(); // into full screen or out of it, the pointer shows for now
}

// ---------------------------------------------------------------------- keys

namespace {

enum class KeyRepeat { Once, Repeats };

// The platform's keys for a standard action, with the one the key list names
// first whatever the platform binds.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey standard, const QKeySequence& named)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    keys.removeAll(named);
    keys.prepend(named);
    return keys;
}

} // namespace

void Form1::addKeys()
{
    // A key of a button is a click on it: the same handler, so the same
    // effects in the same order.
    for (int i = 0; i < int(Option1.size()); ++i)
        addKey({QKeySequence(kButtonKeys[i])}, [this, i] { Option1_Click(i); });
    listKey(tr("1 to 5"), tr("Choose a motif; it starts again from the centre"));
    listKey(QKeySequence(kButtonKeys[motifs::kImportSlot]).toString(QKeySequence::NativeText), tr("Import a picture"));

    const auto add = [this](const QString& what, const QList<QKeySequence>& keys, std::function<void()> act,
                            KeyRepeat repeat = KeyRepeat::Once) {
        QAction* action = addKey(keys, std::move(act));
        action->setAutoRepeat(repeat == KeyRepeat::Repeats);
        QStringList shown;
        for (const QKeySequence& key : keys)
            shown << key.toString(QKeySequence::NativeText);
        listKey(shown.join(QStringLiteral(", ")), what);
    };
    add(tr("Full screen, and back; so does a double click"),
        standardKeys(QKeySequence::FullScreen, QKeySequence(Qt::Key_F11)), [this] { setFullScreen(!isFullScreen()); });
    add(tr("Leave full screen"), {QKeySequence(Qt::Key_Escape)}, [this] { setFullScreen(false); });
    add(tr("Save a still of the picture"), standardKeys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)),
        [this] { saveStill(); });
    add(tr("Paste a picture"), standardKeys(QKeySequence::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)),
        [this] { pastePicture(); });
    add(tr("Pause, and go on"), {QKeySequence(Qt::Key_Space)}, [this] { setPaused(!m_paused); });
    add(tr("One step while paused"), {QKeySequence(Qt::Key_Period)}, [this] { stepOnce(); }, KeyRepeat::Repeats);
    add(tr("Quit"),
        standardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)) +
            standardKeys(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)),
        [this] { close(); });
    add(tr("This list"), standardKeys(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)), [this] { showKeys(); });
}

QAction* Form1::addKey(const QList<QKeySequence>& keys, std::function<void()> act)
{
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    // Whichever control of the window has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(false);
    connect(action, &QAction::triggered, this, std::move(act));
    addAction(action);
    return action;
}

void Form1::listKey(const QString& keys, const QString& what)
{
    m_keyList.emplace_back(keys, what);
}

void Form1::showKeys()
{
    QString rows;
    for (const auto& [keys, what] : m_keyList)
        rows += QStringLiteral("<tr><td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td></tr>").arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
    QMessageBox box(QMessageBox::Information, windowTitle(), QStringLiteral("<table>%1</table>").arg(rows),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.setObjectName(QStringLiteral("Keys"));
    box.exec();
}

void Form1::setPaused(bool paused)
{
    m_paused = paused;
    restartTicks();
}

void Form1::restartTicks()
{
    Timer1.setEnabled(!m_paused);
}

void Form1::stepOnce()
{
    if (m_paused)
        Timer1_Timer();
}

// --------------------------------------------------------------- full screen

void Form1::setFullScreen(bool on)
{
    // The window manager puts a full-screen window on the screen it is on,
    // and gives back the size and place it had when it leaves; a maximised
    // window comes back maximised.
    const Qt::WindowStates state = windowState();
    setWindowState(on ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
}

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Picture2.widget()) {
        switch (e->type()) {
        case QEvent::MouseButtonDblClick:
            setFullScreen(!isFullScreen());
            return true;
        case QEvent::MouseMove:
            pointerMoved();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void Form1::pointerMoved()
{
    m_pointerResting = false;
    if (isFullScreen())
        m_pointerRest.start();
    else
        m_pointerRest.stop();
    updatePointer();
}

void Form1::hidePointer()
{
    m_pointerResting = true;
    updatePointer();
}

void Form1::updatePointer()
{
    QWidget* display = Picture2.widget();
    if (m_pointerResting && isFullScreen())
        display->setCursor(Qt::BlankCursor);
    else if (m_importing)
        display->setCursor(Qt::BusyCursor);
    else
        display->unsetCursor();
}

// ------------------------------------------------------------ a still picture

void Form1::saveStill()
{
    // The picture of the moment the user asked; the one on the display goes
    // on moving while the dialog is up.
    const QImage still = Picture2.snapshot();
    if (still.isNull()) {
        warn(QStringLiteral("SaveFailed"), tr("There is no picture to save."),
             tr("The window is too small to show one."));
        return;
    }
    CommonDialog2.FileName =
        QStringLiteral("quorvane-%1.png").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    CommonDialog2.ShowSave();
    const QString path = CommonDialog2.FileName;
    if (path.isEmpty())
        return;
    const platform::SaveResult saved = platform::SavePicture(still, path);
    if (!saved.ok())
        warn(QStringLiteral("SaveFailed"), tr("The still could not be saved as \"%1\".").arg(QFileInfo(path).fileName()),
             saved.reason);
}

void Form1::warn(const QString& name, const QString& text, const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.setObjectName(name);
    box.exec();
}

// ------------------------------------------------------------ drop and paste

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    // Whatever is offered is taken in, so that what is no picture gets its
    // reason too; always as a copy, so the program it comes from never
    // removes a file it took for moved.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void Form1::dropEvent(QDropEvent* event)
{
    const platform::PictureOffer offer = platform::offeredPicture(*event->mimeData(), platform::OfferSource::Drop);
    if (offer.kind == platform::OfferKind::Refused) {
        event->ignore();
    } else {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    // Once the drop has ended: a message box here would keep the program it
    // came from waiting.
    QMetaObject::invokeMethod(this, [this, offer] { takePicture(offer, tr("dropped picture")); }, Qt::QueuedConnection);
}

void Form1::pastePicture()
{
    const QMimeData none;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    takePicture(platform::offeredPicture(clipboard ? *clipboard : none, platform::OfferSource::Clipboard),
                tr("pasted picture"));
}

void Form1::takePicture(const platform::PictureOffer& offer, const QString& name)
{
    switch (offer.kind) {
    case platform::OfferKind::File:
        importFile(offer.path);
        break;
    case platform::OfferKind::Data:
        importData(offer.bytes, name);
        break;
    case platform::OfferKind::Refused:
        showImportFailure(name, offer.reason);
        break;
    }
}
