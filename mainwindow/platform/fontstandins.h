#pragma once

// The stored layout names Windows faces. Where this machine lacks one, the
// first installed face of its stand-ins is registered under the stored name,
// so that a widget asking for it is matched at once rather than after Qt's
// search for a family that is not there. Faces this machine does have under
// the stored names are used as they are. Call before any widget asks for
// font metrics; the stand-ins are registered again whenever the font
// database is rebuilt. Call once, after the application object exists.
void useFontStandIns();
