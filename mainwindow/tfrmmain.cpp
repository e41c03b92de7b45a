#include "tfrmmain.h"

#include "accesskeys.h"
#include "showmessage.h"
#include "tapplication.h"
#include "texteditview.h"
#include "ui_tfrmmain.h"

#include <lessons/listing.h>
#include <lessons/outputrun.h>

#include <QTimer>
#include <QWindowStateChangeEvent>

#include <optional>

TfrmMain* frmMain = nullptr;

namespace {

const char* const kInstructionsCaption = "Instructions";
const char* const kInstructionsText =
    "Select an algorithm from the radio group labelled Algorithm. The pseudocode for that "
    "algorithm will apear in the edit box. Try to predict the output for that pseudocode and "
    "then click on the button labelled Display Output For Currently Selected Algorithm. Compare "
    "your prediction with the output displayed.";

const char* const kAboutCaption = "About this program";
const char* const kAboutText =
    "This program is intended to help students of the subject Brelloquy at Dunmarrow. It should "
    "be used while studying sections 3.1 and 3.2 of the set text, Discrete Mathematics by "
    "Tamberlyn. It was written by Pellowby of Varnhold.";

// A copy of `font` that no longer inherits from the widget's parents.
QFont ownFont(QFont font) {
    font.setFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    font.setPointSizeF(font.pointSizeF());
    font.setWeight(font.weight());
    font.setStyle(font.style());
    return font;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TfrmMain>()) {
    ui_->setupUi(this);
    pseudoCodeView_ = std::make_unique<TextEditView>(*ui_->rdtPseudoCode);
    outPutView_ = std::make_unique<TextEditView>(*ui_->rdtOutPut);

    // The menu bar keeps the desktop's menu font rather than the form's.
    ui_->mmnHelpMenu->setFont(ownFont(QApplication::font(ui_->mmnHelpMenu)));
    assignAccessKeys(*ui_->mmnHelpMenu);

    move(kRestoredFrame.topLeft());

    // Keep the focused control in view when the client area is scrolled.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && ui_->cnvClientArea->isAncestorOf(now))
            ui_->scrClientArea->ensureWidgetVisible(now);
    });
}

TfrmMain::~TfrmMain() {
    if (frmMain == this) frmMain = nullptr;
}

void TfrmMain::btnCloseClick() { close(); }

void TfrmMain::Action1Execute() {
    const int index = ui_->rgpAlgorithm->itemIndex();
    if (index < 0) return;  // the group raises its click only once an item is checked
    const TextEditView::Batch batch(*pseudoCodeView_);
    writeListing(index + 1, *pseudoCodeView_);
}

void TfrmMain::Action2Execute() { showMessage(QStringLiteral("Now Starting.")); }

void TfrmMain::btnDisplayPseudoCodeClick() {
    const int index = ui_->rgpAlgorithm->itemIndex();
    const TextEditView::Batch batch(*outPutView_);
    displayOutput(index < 0 ? std::nullopt : std::optional<int>(index + 1), *outPutView_);
}

void TfrmMain::Instructions1Click() {
    showHelp(QString::fromLatin1(kInstructionsText), QString::fromLatin1(kInstructionsCaption));
}

void TfrmMain::About1Click() {
    showHelp(QString::fromLatin1(kAboutText), QString::fromLatin1(kAboutCaption));
}

void TfrmMain::showHelp(const QString& text, const QString& caption) {
    TApplication* app = TApplication::instance();
    app->normalizeTopMosts();
    app->messageBox(text, caption, MB_OK);
    app->restoreTopMosts();
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || restoredOnce_) return;
    // Only a maximize that the window system reports for the shown window
    // counts; some platforms pass through a normal state while mapping.
    if (windowState().testFlag(Qt::WindowMaximized)) {
        shownMaximized_ = shownMaximized_ || (isVisible() && event->spontaneous());
        return;
    }
    if (shownMaximized_ && windowState() == Qt::WindowNoState) {
        restoredOnce_ = true;
        fitMargins_ = frameMargins();
        QMetaObject::invokeMethod(this, &TfrmMain::fitRestoredFrame, Qt::QueuedConnection);
    }
}

void TfrmMain::fitRestoredFrame() {
    const QMargins margins = frameMargins();
    // Someone else has sized the window since our last fit: leave it be.
    if (fitAttempts_ > 0 && margins == fitMargins_ && geometry() != fitGeometry_) return;
    fitGeometry_ = kRestoredFrame.marginsRemoved(margins);
    setGeometry(fitGeometry_);
    // The window manager may publish the frame of a normal window only after
    // the restore; until it does, the margins are still the maximized ones.
    if (++fitAttempts_ < kFitAttempts && margins == fitMargins_)
        QTimer::singleShot(kFitInterval, this, &TfrmMain::fitRestoredFrame);
}

QMargins TfrmMain::frameMargins() const {
    const QRect client = geometry();
    const QRect frame = frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}
