#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

// Message box flags and results, as MessageBox takes and returns them.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr int IDOK = 1;

// The application object: owns the forms it creates, knows the main form and
// the program's title, and shows message boxes with its other windows kept
// from covering them.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    static TApplication* instance();

    // Stand-in fonts, the screen reader's event filter and the program icon;
    // call before creating forms.
    void initialize();

    // Creates and shows a form; the first one created is the main form.
    template <class Form>
    void createForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        adoptForm(std::move(form));
    }

    // Runs the event loop until the main form is closed.
    int run();

    QWidget* mainForm() const { return mainForm_; }

    // The program file's name up to its first dot, lower case after the
    // first character: "/usr/bin/cyclework" gives "cyclework".
    QString title() const;
    static QString titleFromPath(const QString& path);

    // A modal box with the exact text and caption; returns the button chosen.
    int messageBox(const QString& text, const QString& caption, unsigned flags);

    // Windows of ours other than the main form stop staying on top until the
    // matching restoreTopMosts(); calls nest.
    void normalizeTopMosts();
    void restoreTopMosts();

private:
    void adoptForm(std::unique_ptr<QWidget> form);

    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainForm_ = nullptr;
    int topMostLevel_ = 0;
    QList<QPointer<QWidget>> normalizedTopMosts_;
};
