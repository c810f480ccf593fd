// A list of 100,000 items in the real main window: opening the file until the list is painted, against
// the core reading the same file; then selecting, moving and deleting one item, each against one frame.
#include "Measure.h"
#include "ScriptedDialogs.h"
#include "WindowBench.h"

#include "app/TForm1.h"
#include "menu/StructureFile.h"
#include "menu/ui/ItemListModel.h"

#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr std::size_t kItems = 100000;
constexpr int kOpenRuns = 9;
constexpr int kActionRuns = 25;
// Opening may cost the window at most half as much again as reading the file.
constexpr double kOpenTarget = 1.5;
// One frame at about 60 Hz; with kFrameTarget at 1.0, each action has to be painted within a
// single frame.
constexpr double kFrameMs = 16.0;
constexpr double kFrameTarget = 1.0;

// Drives the real window through mouse clicks and scripted dialog answers, timing each action
// until ListBox1's viewport paints again.
class ListBench
{
public:
    ListBench(TForm1& form, ScriptedDialogs& dialogs, QString file)
        : m_form(form), m_dialogs(dialogs), m_file(std::move(file)), m_paints(form.ListBox1->viewport())
    {
    }

    void open()
    {
        std::vector<double> program;
        std::vector<double> baseline;
        for (int run = 0; run < kOpenRuns; ++run) {
            // Start from an empty list each time, as after "Clear All".
            m_form.BitBtn47Click();
            bench::settle();
            // Queued before the click, so the scripted open dialog that BitBtn46 raises answers
            // with the large file.
            m_dialogs.openAnswers.push_back(m_file);
            const double seconds =
                bench::untilPainted(m_paints, [&] { QTest::mouseClick(m_form.BitBtn46, Qt::LeftButton); });
            // A negative time means no paint arrived; the row count check keeps a paint of a
            // partial or empty list from passing.
            if (seconds < 0 || m_form.itemModel()->rowCount() != static_cast<int>(kItems))
                bench::fail("the opened list never showed");
            program.push_back(seconds);

            // The list read is released only after the clock stops, as the window keeps its own.
            const auto start = bench::Clock::now();
            // The baseline reads the same file through the core alone, without any window or
            // model.
            const menu::ItemList read = menu::loadStructureFile(m_file.toStdU16String());
            baseline.push_back(bench::secondsSince(start));
            bench::keep(read);
        }
        bench::report("list_open_100000", "Open until the list is painted", bench::median(program) * 1e3,
                      "loadStructureFile", bench::median(baseline) * 1e3, "ms", kOpenTarget);
    }

    void select()
    {
        std::vector<double> times;
        for (int run = 0; run < kActionRuns; ++run) {
            // Rows step by 7 from the middle (50000, 50007, … 50168), so every click changes the
            // selection.
            const int row = static_cast<int>(kItems / 2) + run * 7;
            times.push_back(clickRow(row));
        }
        reportAction("list_select_100000", "click a row", times);
    }

    void moveDown() { moveBy(m_form.BitBtn3, "list_move_down_100000", "Dn (BitBtn3)"); }
    void moveUp() { moveBy(m_form.BitBtn4, "list_move_up_100000", "Up (BitBtn4)"); }

    void remove()
    {
        std::vector<double> times;
        for (int run = 0; run < kActionRuns; ++run) {
            // Selecting the row is not part of the Delete timing, and the settle lets its repaint
            // finish first.
            clickRow(static_cast<int>(kItems / 3) + run * 5);
            bench::settle(20);
            const int before = m_form.itemModel()->rowCount();
            const double seconds =
                bench::untilPainted(m_paints, [&] { QTest::mouseClick(m_form.BitBtn2, Qt::LeftButton); });
            // Exactly one row must be gone, or the figure would time something else.
            if (seconds < 0 || m_form.itemModel()->rowCount() != before - 1)
                bench::fail("Delete did not delete");
            times.push_back(seconds);
        }
        reportAction("list_delete_100000", "Delete (BitBtn2)", times);
    }

private:
    double clickRow(int row)
    {
        const QModelIndex index = m_form.itemModel()->index(row, ItemListModel::CaptionColumn);
        // Centring the row makes visualRect fall inside the viewport; settling lets the scroll
        // repaint finish before the clock starts.
        m_form.ListBox1->scrollTo(index, QAbstractItemView::PositionAtCenter);
        bench::settle(20);
        const QPoint where = m_form.ListBox1->visualRect(index).center();
        const double seconds = bench::untilPainted(
            m_paints, [&] { QTest::mouseClick(m_form.ListBox1->viewport(), Qt::LeftButton, {}, where); });
        if (seconds < 0 || m_form.ListBox1->currentIndex().row() != row)
            bench::fail("clicking a row did not select it");
        return seconds;
    }

    void moveBy(QPushButton* button, const char* name, const char* what)
    {
        // Selects the middle row once; each later move starts from wherever the previous one left
        // the selection. Only a change of row is checked, not its direction.
        clickRow(static_cast<int>(kItems / 2));
        std::vector<double> times;
        for (int run = 0; run < kActionRuns; ++run) {
            bench::settle(20);
            const int before = m_form.ListBox1->currentIndex().row();
            const double seconds =
                bench::untilPainted(m_paints, [&] { QTest::mouseClick(button, Qt::LeftButton); });
            if (seconds < 0 || m_form.ListBox1->currentIndex().row() == before)
                bench::fail("the move did not move the selection");
            times.push_back(seconds);
        }
        reportAction(name, what, times);
    }

    // Each action's median is compared with the fixed 16 ms frame, so a ratio above 1.0 means it
    // took longer than one frame.
    static void reportAction(const char* name, const char* what, const std::vector<double>& times)
    {
        bench::report(name, std::string(what) + " until painted", bench::median(times) * 1e3, "one frame",
                      kFrameMs, "ms", kFrameTarget);
    }

    TForm1& m_form;
    ScriptedDialogs& m_dialogs;
    QString m_file;
    bench::PaintCounter m_paints;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("large.nvw"));
    // The file is written before the window exists, so writing it is outside every timing.
    menu::saveStructureFile(file.toStdU16String(), bench::realisticItems(kItems));

    ScriptedDialogs dialogs;
    // The temporary folder serves as both the program and work folder, so "temp.html" and other
    // scratch files are removed with it.
    TForm1 form(dialogs, {folder.path(), folder.path()});
    bench::showAndSettle(form);

    ListBench list(form, dialogs, file);
    // The order matters: open loads the list that the other steps use, and remove runs last
    // because it shrinks the list.
    list.open();
    list.select();
    list.moveDown();
    list.moveUp();
    list.remove();
    // Sets the saved flag back before the window is destroyed on return, after the benchmark's
    // opens, moves and deletes.
    form.StructureSaved = true;
    return 0;
}
