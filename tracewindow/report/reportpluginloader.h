#pragma once

#include <classreportplugin/classreportplugin.h>

#include <QString>

// The class report's plugin, loaded the first time a report opens: a start
// of the window never loads libzip or Qt Charts.
class ReportPluginLoader final {
public:
    // The plugin, loaded for the rest of the program's life; none when it
    // cannot be loaded, and `why` then says what was tried.
    static const ClassReportPlugin* plugin(QString* why = nullptr);
};
