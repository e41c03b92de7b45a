#pragma once

#include <QMainWindow>

#include <memory>

class TextEditView;
namespace Ui {
class TfrmMain;
}

// The one window: the algorithm list, the listing view, the output view with
// its button, Close and the Help menu. Its controls and the binding of each
// event to a handler come from the stored layout tfrmmain.ui.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Outer frame of the restored window, in screen coordinates.
    static constexpr QRect kRestoredFrame{206, 133, 817, 598};
    // After a restore the frame is checked this often for the window
    // manager's final margins.
    static constexpr int kFitAttempts = 20;
    static constexpr int kFitInterval = 25;  // milliseconds

public slots:
    void btnCloseClick();
    // Click of rgpAlgorithm: writes the checked algorithm's listing.
    void Action1Execute();
    // Click on the bare client area.
    void Action2Execute();
    void btnDisplayPseudoCodeClick();
    void Instructions1Click();
    void About1Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showHelp(const QString& text, const QString& caption);
    // Sizes the window so that its outer frame is kRestoredFrame.
    void fitRestoredFrame();
    QMargins frameMargins() const;

    std::unique_ptr<Ui::TfrmMain> ui_;
    std::unique_ptr<TextEditView> pseudoCodeView_;
    std::unique_ptr<TextEditView> outPutView_;
    bool shownMaximized_ = false;
    bool restoredOnce_ = false;
    int fitAttempts_ = 0;
    QMargins fitMargins_;
    QRect fitGeometry_;
};

// The main window, created at start-up; null once it is destroyed.
extern TfrmMain* frmMain;
