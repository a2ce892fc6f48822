// Who a main row names, as the comparison of a copy with the database
// tells it: a well-formed South African ID number proves the person;
// placeholders prove nothing; details filled in or written otherwise
// contradict nothing; the description is compared on its own.
#include "records/id_number.h"
#include "records/same_person.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rz::testing {
namespace {

using records::IsWellFormedIdNumber;
using records::MatchPerson;
using records::RecordIdentity;

// One row of the ID-number table: the name becomes the test's suffix and shows in failures, text
// goes to IsWellFormedIdNumber exactly as written, and wellFormed is the verdict expected.
struct IdNumberCase {
    const char *name;
    // Spaces and dashes are left in on purpose: the WithSpaces and WithDashes rows expect them to
    // be passed over, while ALetter expects a letter in place of a digit to fail.
    const char *text;
    bool wellFormed;
};

// Printing just the name gives gtest something readable for the parameter in failure output.
std::ostream &operator<<(std::ostream &os, const IdNumberCase &c)
{
    return os << c.name;
}

class IdNumberTest : public ::testing::TestWithParam<IdNumberCase> {};

TEST_P(IdNumberTest, IsWellFormedOnlyWithThirteenDigitsARealBirthDateAndItsCheckDigit)
{
    // Streaming the text puts the exact number beside the failing case's name.
    EXPECT_EQ(IsWellFormedIdNumber(GetParam().text), GetParam().wellFormed) << GetParam().text;
}

// Check digits worked by hand (Luhn over all 13 digits: 8001015009087
// sums to 40).
INSTANTIATE_TEST_SUITE_P(
    Numbers, IdNumberTest,
    ::testing::Values(IdNumberCase{"Plain", "8001015009087", true},
                      IdNumberCase{"WithSpaces", " 800101 5009 087 ", true},
                      IdNumberCase{"WithDashes", "800101-5009-087", true},
                      IdNumberCase{"LeapDayOf2000", "0002295009084", true},
                      IdNumberCase{"AnotherPerson", "7503035800081", true},
                      IdNumberCase{"WrongCheckDigit", "8001015009088", false},
                      IdNumberCase{"CheckDigitWrongForItsDigits", "5001015009087", false},
                      IdNumberCase{"ZerosPassLuhnButNoDate", "0000000000000", false},
                      IdNumberCase{"MonthThirteen", "8013015009082", false},
                      IdNumberCase{"DayThirtyTwo", "8001325009082", false},
                      IdNumberCase{"LeapDayOfNoLeapYear", "0102295009082", false},
                      IdNumberCase{"TwelveDigits", "800101500908", false},
                      IdNumberCase{"FourteenDigits", "80010150090870", false},
                      IdNumberCase{"ALetter", "80010150090A7", false},
                      IdNumberCase{"NotApplicable", "n/a", false},
                      IdNumberCase{"Dash", "-", false},
                      IdNumberCase{"Empty", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

// A person: surname, title and initials, reference, description, first
// names, ID number.
RecordIdentity Person(const char *surname, const char *idNumber, const char *description = "",
                      const char *firstNames = "", const char *initials = "Mr J", const char *reference = "")
{
    // The defaults let two people differ only where a case passes a value: Person("Smith",
    // "8001015009087") has initials "Mr J" and an empty reference, description and first names.
    return RecordIdentity{surname, initials, reference, description, firstNames, idNumber};
}

// One comparison of a row as held in the copy with the same row in the database, and what
// MatchPerson should conclude about them.
struct IdentityCase {
    const char *name;
    RecordIdentity inCopy, inDatabase;
    // The two verdicts are independent: ASecondAssessmentOfOnePerson is the same person with a
    // different description, and PlaceholderDash is a different person with the same description.
    bool samePerson, sameDescription;
    // Labels of the fields reported as differing, compared as an ordered list; filling in a blank
    // field or changing only case or spacing adds no label, as in FirstNamesFilledIn and
    // CaseAndSpacesOfTheName.
    QStringList differing;
};

std::ostream &operator<<(std::ostream &os, const IdentityCase &c)
{
    return os << c.name;
}

class IdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityTest, TellsThePersonAndTheDescription)
{
    const IdentityCase &c = GetParam();
    const records::PersonMatch match = MatchPerson(c.inCopy, c.inDatabase);
    EXPECT_EQ(match.samePerson, c.samePerson);
    EXPECT_EQ(match.sameDescription, c.sameDescription);
    // The differing labels are checked only with the copy passed first; the reversed call below
    // checks just the two verdicts.
    EXPECT_EQ(match.differing, c.differing);
    // Either way round.
    const records::PersonMatch back = MatchPerson(c.inDatabase, c.inCopy);
    // Swapping the arguments must not change either verdict.
    EXPECT_EQ(back.samePerson, c.samePerson);
    EXPECT_EQ(back.sameDescription, c.sameDescription);
}

// NameCorrectedUnderAValidIdNumber and NameChangedUnderAMalformedIdNumber carry the same surname
// change. The first passes its check digit, so it stays one person. The second, 5001015009087,
// fails its check digit, so the changed surname makes it another person. A placeholder against a
// real number, as in APlaceholderAgainstARealIdNumber, reports "ID number" and is not the same
// person.
INSTANTIATE_TEST_SUITE_P(
    Rows, IdentityTest,
    ::testing::Values(
        IdentityCase{"PlaceholderZerosUnderTwoNames", Person("Smith", "0000000000000"),
                     Person("Jones", "0000000000000", "", "", "Mr A"), false, true, {"surname", "title and initials"}},
        IdentityCase{"PlaceholderNotApplicableInEitherCase", Person("Smith", "n/a"), Person("Jones", "N/A"), false,
                     true, {"surname"}},
        IdentityCase{"PlaceholderDash", Person("Smith", "-"), Person("Jones", "-"), false, true, {"surname"}},
        IdentityCase{"AnIdNumberFilledIn", Person("Smith", ""), Person("Smith", "8001015009087"), true, true, {}},
        IdentityCase{"FirstNamesFilledIn", Person("Smith", "8001015009087"),
                     Person("Smith", "8001015009087", "", "John Peter"), true, true, {}},
        IdentityCase{"EverythingFilledInWithoutAnIdNumber", Person("Smith", "", "", "", ""),
                     Person("Smith", "", "", "John", "Mr J", "0123456789"), true, true, {}},
        IdentityCase{"IdNumberWithDashesAndSpaces", Person("Smith", "8001015009087"),
                     Person("Smith", "800101-5009 087"), true, true, {}},
        IdentityCase{"CaseAndSpacesOfTheName", Person("van der Merwe", ""), Person("Van Der  Merwe", ""), true, true,
                     {}},
        IdentityCase{"NameCorrectedUnderAValidIdNumber", Person("Smit", "8001015009087", "", "Jon"),
                     Person("Smith", "8001015009087", "", "John"), true, true, {"surname", "first names"}},
        IdentityCase{"NameChangedUnderAMalformedIdNumber", Person("Smit", "5001015009087"),
                     Person("Smith", "5001015009087"), false, true, {"surname"}},
        IdentityCase{"AnotherPersonUnderTheSameNumber", Person("Smith", "8001015009087"),
                     Person("Smith", "7503035800081"), false, true, {"ID number"}},
        IdentityCase{"APlaceholderAgainstARealIdNumber", Person("Smith", "0000000000000"),
                     Person("Smith", "8001015009087"), false, true, {"ID number"}},
        IdentityCase{"ASecondAssessmentOfOnePerson", Person("Smith", "8001015009087", "Estate late husband"),
                     Person("Smith", "8001015009087", "Estate late wife"), true, false, {}},
        IdentityCase{"ADescriptionFilledIn", Person("Smith", "8001015009087"),
                     Person("Smith", "8001015009087", "Final"), true, false, {}},
        IdentityCase{"TheSameDescriptionInOtherCase", Person("Smith", "", "FINAL - 2020"),
                     Person("Smith", "", "final 2020"), true, true, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
