#include "pages/itemise_link.h"

#include "engine/assessment_variables.h"

namespace rz::pages {

namespace {
std::function<void()> &itemiseCommit()
{
    static std::function<void()> commit;
    return commit;
}
} // namespace

void SetItemiseCommit(std::function<void()> commit)
{
    itemiseCommit() = std::move(commit);
}

void CommitOpenItemiseWindow()
{
    if (g.gItemiseOpen == 1 && itemiseCommit()) itemiseCommit()();
}

} // namespace rz::pages
