// Typed theme details: each ordinal of an element's enumeration stands for one part and state,
// and back.
#include <gtest/gtest.h>
#include "host/vcl/Themes.h"

TEST(StyleDetails, TypedDetailsNumberPartsAndStatesInOrder) {
    struct TCase {
        TThemedElementDetails Details;
        int Ordinal;
    };
    // Push button normal is the first state of part 1, radio buttons start at 8, check boxes at 16.
    for (const TCase& C : {TCase{{teButton, 1, 1}, 2}, TCase{{teButton, 1, 6}, 7}, TCase{{teButton, 2, 1}, 8},
                           TCase{{teButton, 3, 12}, 27}, TCase{{teEdit, 2, 1}, 9}, TCase{{teTreeview, 0, 1}, 1},
                           TCase{{teScrollBar, 10, 3}, 62}, TCase{{teWindow, 19, 2}, 57}}) {
        EXPECT_EQ(ThemedDetailOrdinal(C.Details), C.Ordinal) << int(C.Details.Element) << "/" << C.Details.Part;
        EXPECT_EQ(ThemedElementDetails(C.Details.Element, C.Ordinal), C.Details) << C.Ordinal;
    }
    // Ordinals before the first part, and elements whose parts are not numbered, stand for the
    // element as a whole.
    EXPECT_EQ(ThemedElementDetails(teButton, 1), (TThemedElementDetails{teButton, 0, 0}));
    EXPECT_EQ(ThemedElementDetails(teClock, 4), (TThemedElementDetails{teClock, 0, 0}));
    EXPECT_EQ(ThemedDetailOrdinal({teClock, 1, 1}), 0);
    EXPECT_EQ(ThemedDetailOrdinal({teButton, 9, 1}), 0);
    EXPECT_EQ(StyleServices()->GetElementDetails(TThemedButton(16)), (TThemedElementDetails{teButton, 3, 1}));
    EXPECT_EQ(StyleServices()->GetElementDetails(TThemedEdit(2)), (TThemedElementDetails{teEdit, 1, 1}));
}
