#pragma once
// Whether two main rows (a copy's and the database's, under one number)
// name the same person. Numbers are given again after a Restore or a
// Delete, an ID number field may hold a placeholder, and details are filled
// in over time: a well-formed ID number equal on both sides proves the
// person; otherwise the person is the same when no detail contradicts (a
// detail empty on one side contradicts nothing). The description tells one
// person's assessments apart, so it is compared on its own.
#include "records/record_identity.h"

#include <QStringList>

namespace rz::records {

struct PersonMatch {
    bool samePerson = false;
    bool sameDescription = false;
    // The details that name the person differently on the two sides, in
    // words ("surname", "ID number", ...), whatever proved the person.
    QStringList differing;
};

PersonMatch MatchPerson(const RecordIdentity &a, const RecordIdentity &b);

} // namespace rz::records
