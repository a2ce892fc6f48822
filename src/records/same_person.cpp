/*
 * Pairs each of five person details from the two identities with its words, folds both sides, and
 * collects the words of each pair that differs; the verdict then rests on the ID numbers or on
 * that list.
 */
#include "records/same_person.h"

#include "records/id_number.h"

namespace rz::records {

PersonMatch MatchPerson(const RecordIdentity &a, const RecordIdentity &b)
{
    const struct {
        const QString &first, &second;
        const char *words;
    } details[] = {{a.surname, b.surname, "surname"},
                   {a.initials, b.initials, "title and initials"},
                   {a.firstNames, b.firstNames, "first names"},
                   {a.reference, b.reference, "reference number"},
                   {a.idNumber, b.idNumber, "ID number"}};
    PersonMatch match;
    for (const auto &d : details) {
        const QString first = FoldedDetail(d.first), second = FoldedDetail(d.second);
        // A side whose folded value is empty contradicts nothing: a surname against an empty one
        // is not listed.
        if (!first.isEmpty() && !second.isEmpty() && first != second) match.differing << d.words;
    }
    const bool provedById = IsWellFormedIdNumber(a.idNumber) && IsWellFormedIdNumber(b.idNumber) &&
                            FoldedDetail(a.idNumber) == FoldedDetail(b.idNumber);
    // An equal well-formed ID number proves the person even while differing still names, say, the
    // surname.
    match.samePerson = provedById || match.differing.isEmpty();
    match.sameDescription = FoldedDetail(a.description) == FoldedDetail(b.description);
    return match;
}

} // namespace rz::records
