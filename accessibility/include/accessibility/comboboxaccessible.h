#pragma once

// Lets a screen reader read a combo box's chosen entry as its text. Orca 43
// reads a combo box's value through the Selection interface, which Qt 6.4's
// bridge does not offer, or else through the Text interface, which this
// gives every combo box that is not editable, keeping its entries as its
// child list.
void installComboBoxAccessible();
