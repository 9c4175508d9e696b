// A group box's caption that does not fit its box: GTK centres a label that
// is wider than the room it gets and cuts it at both ends, so its first
// letters are lost. This one ends in an ellipsis instead and starts at the
// box's left, whole.
#pragma once

class wxStaticBox;

void EllipsizeCaptionAtEnd(wxStaticBox* box);
