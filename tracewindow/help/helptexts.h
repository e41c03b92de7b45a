#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the Help menu: the window explained to a new student, a
// summary of the pseudocode language and About.
class HelpTexts {
    Q_DECLARE_TR_FUNCTIONS(HelpTexts)

public:
    static QString gettingStarted();
    static QString languageSummary();
    static QString about();
};
