#pragma once

#include "traceapplication.h"

#include <QApplication>
#include <QTest>

// A QtTest suite on an application prepared as cyclework-trace prepares its
// own: the plurals, the number format and the accessibility additions.
#define CYCLEWORK_TRACE_TEST(Suite)              \
    int main(int argc, char** argv) {            \
        QApplication app(argc, argv);            \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        prepareTraceApplication();               \
        Suite suite;                             \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&suite, argc, argv); \
    }
