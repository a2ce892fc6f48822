// A screen reader's walk of a long list's children, as it reads a grid or a
// list: each child fetched by its number, its name and state read, its
// number asked back. A child should cost the same on 20,000 rows as on 200
// (the time is given a child).
#include "bench_support.h"
#include "platform/ui/seen_table_accessibility.h"
#include "support/long_list_model.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

template <class View> void BM_ReadersWalk(benchmark::State &state)
{
    rz::InstallSeenTableAccessibility();
    const int rows = int(state.range(0));
    View view;
    view.setModel(new rz::testing::LongListModel(rows, &view));
    view.resize(400, 300);
    view.show();
    QCoreApplication::processEvents();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&view);
    const int children = list ? list->childCount() : 0;
    if (children < rows) {
        state.SkipWithError("the view offers fewer children than its rows");
        return;
    }
    // 1,000 children spread over the whole list, in order, a walk.
    constexpr int kVisits = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kVisits; ++i) {
            QAccessibleInterface *child = list->child(int(qint64(i) * children / kVisits));
            benchmark::DoNotOptimize(child->text(QAccessible::Name));
            benchmark::DoNotOptimize(child->state());
            benchmark::DoNotOptimize(list->indexOfChild(child));
        }
    }
    state.SetItemsProcessed(state.iterations() * kVisits);
}
BENCHMARK_TEMPLATE(BM_ReadersWalk, QTableView)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ReadersWalk, QListView)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return rz::bench::RunBenchmarks(&argc, argv);
}
