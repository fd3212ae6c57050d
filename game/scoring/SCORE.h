#pragma once
// One score category: points per unit, the measured quantity (air time keeps it), and where its
// text goes in the end-of-attempt screen's text list.

struct SCORE {
    float value = 0;
    float times = 0;
    int index = 0;
};
