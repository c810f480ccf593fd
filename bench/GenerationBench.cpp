// The four templates with the page assembly, against copying as many bytes as they produce into a
// buffer that is already there. Processor time, medians of repeated runs.
#include "Measure.h"

#include "generate/PageAssembly.h"
#include "generate/Templates.h"
#include "menu/StructureFile.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Template
{
    const char* name;
    std::function<generate::Code(const menu::ItemList&)> generate;
    bool topLevelOnly; // the template puts out only the top-level items
};

// What one press of "Refresh" computes: the head code, the body code and the page holding both.
struct Output
{
    generate::Code code;
    std::string page;

    std::size_t bytes() const { return code.head.size() + code.body.size() + page.size(); }
};

Output generateAndAssemble(const Template& t, const menu::ItemList& items)
{
    Output output{t.generate(items), {}};
    output.page = generate::assemblePage(output.code.head, output.code.body);
    return output;
}

// The least any template has to do: look at every item and copy the captions and links it puts out, from
// where the list holds them, into a buffer that is already there. Shown beside a template's figure, it
// tells how much of the distance to the plain copy is the list's own layout.
std::size_t gatherTexts(const menu::ItemList& items, bool topLevelOnly, std::string& buffer)
{
    char* out = buffer.data();
    for (const menu::Item& item : items) {
        if (topLevelOnly && menu::isSubItem(item))
            continue;
        std::memcpy(out, item.link.data(), item.link.size());
        out += item.link.size();
        std::memcpy(out, item.caption.data(), item.caption.size());
        out += item.caption.size();
    }
    bench::keep(buffer);
    return static_cast<std::size_t>(out - buffer.data());
}

} // namespace

int main()
{
    const generate::HorizontalSettings horizontal;
    const generate::VerticalSettings vertical;
    const generate::ComboBoxSettings comboBox;
    const generate::PullDownSettings pullDown;
    const std::vector<Template> templates = {
        {"horizontal",
         [&](const menu::ItemList& items) { return generate::horizontal(items, horizontal, 0); }, true},
        {"vertical", [&](const menu::ItemList& items) { return generate::vertical(items, vertical); }, false},
        {"combobox", [&](const menu::ItemList& items) { return generate::comboBox(items, comboBox, 0); },
         false},
        {"pulldown", [&](const menu::ItemList& items) { return generate::pullDown(items, pullDown); }, false},
    };

    constexpr double kTarget = 4.0;
    for (const std::size_t count : {std::size_t{10}, std::size_t{1000}, std::size_t{100000}}) {
        // A list this long comes from a structure file, so it is held as the file reader builds it.
        const menu::ItemList items = menu::readStructure(menu::writeStructure(bench::realisticItems(count)));
        for (const Template& t : templates) {
            const std::size_t bytes = generateAndAssemble(t, items).bytes();
            const std::string source(bytes, 'x');
            std::string target(bytes, '\0');
            // Small menus take microseconds: time batches of calls so the clock's own cost stays out.
            const int batch = count >= 100000 ? 1 : count >= 1000 ? 50 : 2000;
            const int runs = count >= 100000 ? 21 : 31;
            const bench::Timing timing = bench::timeBoth(
                runs,
                [&] {
                    for (int i = 1; i < batch; ++i)
                        bench::keep(generateAndAssemble(t, items));
                    return generateAndAssemble(t, items);
                },
                [&] {
                    for (int i = 0; i < batch; ++i) {
                        std::memcpy(target.data(), source.data(), bytes);
                        bench::keep(target);
                    }
                });
            const std::string name = "generation_" + std::string(t.name) + "_" + std::to_string(count);
            const std::string what = std::to_string(bytes) + " bytes out, us per run";
            bench::report(name, "generate + assemble, " + what, timing.program / batch * 1e6,
                          "memcpy, " + what, timing.baseline / batch * 1e6, "us",
                          count == 100000 ? kTarget : 0.0);
            bench::reportFreshPages(name, timing, batch);
            if (count == 100000) {
                std::string texts(bytes, '\0');
                const bench::Timing gather = bench::timeBoth(
                    runs, [&] { return gatherTexts(items, t.topLevelOnly, texts); },
                    [&] {
                        std::memcpy(target.data(), source.data(), bytes);
                        bench::keep(target);
                    });
                std::printf("%-32s for comparison: copying just the item texts it puts out, from the list: "
                            "%.3f us (%.2f times the plain copy)\n",
                            name.c_str(), gather.program * 1e6, gather.program / gather.baseline);
            }
        }
    }
    return 0;
}
