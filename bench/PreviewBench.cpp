// "Refresh" on the pull-down tab until the preview has loaded the new page, against the same view
// loading the same "temp.html" directly, in one process.
#include "Measure.h"
#include "ScriptedDialogs.h"
#include "WindowBench.h"

#include "app/TForm1.h"
#include "menu/ui/ItemListModel.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kRuns = 41;
constexpr double kTarget = 1.2;

void measure(TForm1& form, std::size_t count)
{
    form.itemModel()->setItems(bench::realisticItems(count));
    if (!bench::loadAfter(form.WebBrowser1, [&] { form.PullDownMenu1Click(); }))
        bench::fail("the pull-down tab's first preview never finished loading");
    auto* refresh = form.findChild<QPushButton*>(QStringLiteral("BitBtn41"));
    if (!refresh)
        bench::fail("no Refresh button BitBtn41");
    const QUrl tempPage = QUrl::fromLocalFile(form.tempPagePath());

    // One round of each first: the browser's caches and the panes' fonts are warm for both.
    bench::loadAfter(form.WebBrowser1, [&] { QTest::mouseClick(refresh, Qt::LeftButton); });
    bench::loadAfter(form.WebBrowser1, [&] { form.WebBrowser1->setUrl(tempPage); });

    std::vector<double> program;
    std::vector<double> handler;
    std::vector<double> baseline;
    for (int run = 0; run < kRuns; ++run) {
        bench::settle();
        auto start = bench::Clock::now();
        const auto click = [&] {
            QTest::mouseClick(refresh, Qt::LeftButton);
            handler.push_back(bench::secondsSince(start));
        };
        if (!bench::loadAfter(form.WebBrowser1, click))
            bench::fail("the preview never finished loading after Refresh");
        program.push_back(bench::secondsSince(start));

        bench::settle();
        start = bench::Clock::now();
        if (!bench::loadAfter(form.WebBrowser1, [&] { form.WebBrowser1->setUrl(tempPage); }))
            bench::fail("the preview never finished loading temp.html");
        baseline.push_back(bench::secondsSince(start));
    }
    const std::string items = std::to_string(count) + " items";
    bench::report("preview_refresh_" + std::to_string(count), "Refresh until loadFinished, " + items,
                  bench::median(program) * 1e3, "setUrl(temp.html) until loadFinished",
                  bench::median(baseline) * 1e3, "ms", kTarget);
    std::printf(
        "%-32s of which the Refresh handler itself (generate, fill the panes, write temp.html): %.3f ms\n",
        ("preview_refresh_" + std::to_string(count)).c_str(), bench::median(handler) * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    TForm1 form(dialogs, {folder.path(), folder.path()});
    bench::showAndSettle(form);

    // A menu of a usual size, and a large one whose code panes hold a few hundred kilobytes.
    measure(form, 40);
    measure(form, 1000);
    form.StructureSaved = true;
    return 0;
}
