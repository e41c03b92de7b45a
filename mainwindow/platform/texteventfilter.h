#pragma once

// Keeps screen readers from speaking caret and selection changes of a view
// the student is not in: the program writes the listing and the output, and
// places their selections, while another control has the focus. Those two
// kinds of accessibility event are held back unless their view has the focus;
// everything else goes on to the update handler installed before, or to the
// platform. Installing again puts the filter in front of whatever handler is
// installed by then.
void installTextEventFilter();
