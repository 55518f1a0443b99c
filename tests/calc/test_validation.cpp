// The checks of the input fields: which message each text gets.
#include "Calculation.h"
#include "Validation.h"

#include <gtest/gtest.h>
#include <string>

namespace velmora {
namespace {

using Kind = Calculation_outcome::Kind;

// Feeds raw field texts to Calculate and checks which message comes back for each. Every table row
// goes through Expect_checks, where a null message stands for a successful calculation and any
// other must return word for word. Circuits 1 to 5 are checked against the R and F messages,
// circuit 6 against R, LF and MF. The rows also fix the order of the checks: impedance, then the
// frequencies, then whether the two frequencies of circuit 6 are in order.
struct Check_case {
    int circuit;
    // Texts as typed, with a decimal comma. f_mf counts only for circuit 6; elsewhere it may hold
    // anything.
    const char *r, *f, *f_mf;
    const char* message; // nullptr: accepted
};

// The brackets make blanks and empty texts visible in a failure report, as in "6 [8] [x] []".
std::string Describe(const Check_case& c) {
    return std::to_string(c.circuit) + " [" + c.r + "] [" + c.f + "] [" + c.f_mf + "]";
}

// Uses EXPECT throughout, so one wrong row does not hide the results of the rows after it.
void Expect_checks(std::initializer_list<Check_case> cases) {
    for (const auto& c : cases) {
        const auto outcome = Calculate(c.circuit, {c.r, c.f, c.f_mf}, ",");
        if (!c.message) {
            EXPECT_EQ(outcome.kind, Kind::success) << Describe(c) << outcome.message;
            // Keeps a null message away from the comparison below, which needs a real string.
            continue;
        }
        EXPECT_EQ(outcome.kind, Kind::failed_check) << Describe(c);
        EXPECT_EQ(outcome.message, c.message) << Describe(c);
        // A refused input still fills all four result texts, each with "0".
        EXPECT_EQ(outcome.texts, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    }
}

// These only bind references; the messages themselves are read when a test runs.
const Field_messages& R = impedance_messages;
const Field_messages& F = frequency_messages;
const Field_messages& LF = lf_frequency_messages;
const Field_messages& MF = mf_frequency_messages;

// The limit of 1000 is inclusive and applies to the stored number, so an excess lost in rounding
// passes. Signs are judged before size: -5000 is negative, while -0 is zero. 1e-50 is stored as
// zero, and 1e39 is too long rather than too large.
TEST(Validation, Impedance) {
    Expect_checks({
        {1, "1000", "1000", "0", nullptr},
        {1, "1000,01", "1000", "0", R.too_large},
        {1, "1000,00001", "1000", "0", nullptr}, // stored as 1000
        {1, "-5", "1000", "0", R.negative},
        {1, "-5000", "1000", "0", R.negative},
        {1, "-0", "1000", "0", R.zero},
        {1, "0", "1000", "0", R.zero},
        {1, "0,0", "1000", "0", R.zero},
        {1, ",", "1000", "0", R.zero},
        {1, "1e-50", "1000", "0", R.zero},
        {1, "", "1000", "0", R.not_a_number},
        {1, "abc", "1000", "0", R.not_a_number},
        {1, "4.5", "1000", "0", R.not_a_number},
        {1, "4,5,6", "1000", "0", R.not_a_number},
        {1, "1 000", "1000", "0", R.not_a_number},
        {1, "1e5000", "1000", "0", R.not_a_number},
        {1, " 4 ", "1000", "0", nullptr},
        {1, "1000000000000000000000000000000000000000", "1000", "0", R.too_long},
        {1, "1e39", "1000", "0", R.too_long},
        {1, "1e600", "1000", "0", R.too_long},
        {1, "abc", "abc", "0", R.not_a_number}, // later fields are not read
    });
}

// Both limits, 20 and 20000, are inclusive. The rows agree with single precision, whose steps near
// 20000 are about 0,00195: 20000,0009 lies under half a step and falls back to 20000, 20000,001
// lies over it and goes up.
TEST(Validation, Frequency) {
    Expect_checks({
        {2, "8", "20", "0", nullptr},
        {3, "8", "20000", "0", nullptr},
        {4, "8", "19,99", "0", F.too_small},
        {5, "8", "19,9999999", "0", nullptr}, // stored as 20
        {1, "8", "20000,0009", "0", nullptr}, // stored as 20000
        {1, "8", "20000,001", "0", F.too_large},
        {1, "8", "30000", "0", F.too_large},
        {1, "8", "-20", "0", F.negative},
        {1, "8", "0", "0", F.zero},
        {1, "8", "-0", "0", F.zero},
        {1, "8", "", "0", F.not_a_number},
        {1, "8", "1e39", "0", F.too_long},
        {1, "8", "800", "not read", nullptr},
    });
}

// The LF field takes 20 to 5000 and the MF field 500 to 15000. The order is compared only after
// both ranges pass: 5000 with 500 meets both limits and gets the order message.
TEST(Validation, ThreeWayFrequencies) {
    Expect_checks({
        {6, "8", "20", "500", nullptr},
        {6, "8", "19,99", "3500", LF.too_small},
        {6, "8", "5000,001", "3500", LF.too_large},
        {6, "8", "-1", "3500", LF.negative},
        {6, "8", "-0", "3500", LF.zero},
        {6, "8", "x", "3500", LF.not_a_number},
        {6, "8", "1e39", "3500", LF.too_long},
        {6, "8", "450", "499,9", MF.too_small},
        {6, "8", "450", "15001", MF.too_large},
        {6, "8", "450", "-3500", MF.negative},
        {6, "8", "450", "-0", MF.zero},
        {6, "8", "450", "", MF.not_a_number},
        {6, "8", "450", "1e39", MF.too_long},
        {6, "", "x", "", R.not_a_number},
        {6, "1000,001", "450", "3500", R.too_large},
        {6, "1000,00001", "450", "3500", nullptr},
        {6, "8", "x", "", LF.not_a_number}, // the MF field is not read
        {6, "8", "3000", "2000", frequency_order_message},
        {6, "8", "5000", "500", frequency_order_message},
        {6, "8", "1000", "1000", nullptr}, // equal frequencies pass
    });
}

// The tables compare against the same constants the program uses, so they cannot notice a changed
// wording. These literals can.
TEST(Validation, MessagesNameTheirField) {
    EXPECT_STREQ(R.zero, "В поле ввода \"Сопротивление акустической системы на частоте "
                         "разделения, Ом\" введено равное нулю значение сопротивления "
                         "акустической системы, то есть имеет место короткое замыкание. "
                         "Программа такие данные обрабатывать не будет. Пожалуйста, "
                         "устраните короткое замыкание.");
    EXPECT_STREQ(MF.too_small,
                 "В поле ввода \"Частота разделения среднечастотного звена фильтра, Гц\" "
                 "введено значение частоты разделения среднечастотного звена акустической "
                 "системы менее 500 Гц, а это недопустимо. Программа такие данные "
                 "обрабатывать не будет. Пожалуйста, увеличьте частоту.");
    // Impedance has no lower limit besides zero. A table row naming this message would be taken as
    // "accepted", since it is null.
    EXPECT_EQ(R.too_small, nullptr);
}

} // namespace
} // namespace velmora
