#pragma once

#include <QObject>

class QAction;
class QWidget;

// The Help menu: Getting Started (F1), the language's summary and About.
class HelpActions final : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction* gettingStarted;
        QAction* language;
        QAction* about;
    };
    HelpActions(const Actions& actions, QWidget* window);

private:
    void showGettingStarted();
    void showLanguageSummary();
    void showAbout();

    QWidget* window_;
};
