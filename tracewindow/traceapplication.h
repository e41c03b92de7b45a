#pragma once

// What the tracing window needs of the application before it opens: the
// English plurals, numbers grouped as the interpreter's messages group them,
// and what it adds to Qt's accessibility.
void prepareTraceApplication();
