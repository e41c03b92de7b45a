#pragma once

// Keeps screen readers from hearing what a view the student is not in does:
// the windows write listings, output and traces, and place their carets,
// selections and current cells, while another control has the focus. Caret
// and selection news of a text view, and focus and selection news of an
// item view's cells, are held back unless that view has the focus;
// everything else goes on to the update handler installed before, or to the
// platform. Installing again puts the filter in front of whatever handler is
// installed by then.
void installUnfocusedViewFilter();
