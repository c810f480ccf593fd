// Opening structure files that are not what the program wrote: binary data, a very large file, a file
// of nothing but line breaks, broken UTF-8 among good UTF-8. Each opens or is refused with a message,
// and a save right after an open writes exactly what the list shows.
#include "GuiTestMain.h"
#include "MainWindowFixture.h"

#include "menu/ui/ItemListModel.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

namespace {

using Maker = std::function<bool(const QString& path)>;

// Three fields per row, as the list shows them; the number of rows is checked separately.
using Rows = QList<QStringList>;

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

Maker bytesFile(const QByteArray& bytes)
{
    return [bytes](const QString& path) { return writeBytes(path, bytes); };
}

// Writes `count` items (caption, link, kind), a block at a time; every fourth item is top-level.
Maker itemsFile(qint64 count, const QByteArray& captionPrefix, const QByteArray& linkPrefix)
{
    return [=](const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray block;
        for (qint64 i = 0; i < count; ++i) {
            const QByteArray number = QByteArray::number(i);
            block += captionPrefix + number + "\r\n" + linkPrefix + number + ".html\r\n" +
                     (i % 4 == 0 ? "menu" : "submenu") + "\r\n";
            if (block.size() > (1 << 20) || i + 1 == count) {
                if (file.write(block) != block.size())
                    return false;
                block.clear();
            }
        }
        return file.flush();
    };
}

// Random bytes without a zero byte, so that the whole file is text to the reader.
QByteArray noisyBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20061);
    for (char& byte : bytes)
        byte = static_cast<char>(1 + generator.bounded(255));
    return bytes;
}

QByteArray pngStart()
{
    // The signature holds CR LF, a lone LF and a byte that is not UTF-8; the chunk length after it
    // starts with zero bytes, which end the text.
    return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20) + noisyBytes(64 * 1024);
}

// What a structure file showing `model`'s rows must hold, built from the rows the list shows.
QByteArray bytesOfTheList(const ItemListModel& model)
{
    QByteArray bytes;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column :
             {ItemListModel::CaptionColumn, ItemListModel::LinkColumn, ItemListModel::KindColumn})
            bytes += model.index(row, column).data().toString().toUtf8() + "\r\n";
    }
    return bytes;
}

// The number of rows and the first and last row: enough to see that a refused file left the list alone.
QStringList outline(const ItemListModel& model)
{
    QStringList shown{QString::number(model.rowCount())};
    for (int row : {0, model.rowCount() - 1}) {
        if (row < 0)
            continue;
        for (int column :
             {ItemListModel::CaptionColumn, ItemListModel::LinkColumn, ItemListModel::KindColumn})
            shown << model.index(row, column).data().toString();
    }
    return shown;
}

QString messageTexts(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const ScriptedDialogs::Message& message : dialogs.messages)
        texts << message.text;
    return texts.join(QStringLiteral(" | "));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

Q_DECLARE_METATYPE(Maker)

class BadFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void openThenSaveWritesWhatTheListShows_data();
    void openThenSaveWritesWhatTheListShows();

private:
    MainWindowFixture m_fixture;
};

void BadFilesTest::initTestCase()
{
    QVERIFY(m_fixture.folder.isValid());
    m_fixture.open();
}

void BadFilesTest::cleanup()
{
    // Large files must not pile up in the temporary folder from one row to the next.
    for (const QString& name : QDir(m_fixture.folder.path()).entryList({QStringLiteral("*.nvw")}))
        QFile::remove(QDir(m_fixture.folder.path()).filePath(name));
}

void BadFilesTest::openThenSaveWritesWhatTheListShows_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<Rows>("firstRows");    // the list's first rows, as many as given
    QTest::addColumn<bool>("mayBeRefused"); // instead of opening, with a message naming the file

    QTest::newRow("edge: binary file (a PNG image)")
        << bytesFile(pngStart()) << 1 << Rows{{QStringLiteral("\u2030PNG"), QStringLiteral("\x1a"), "menu"}}
        << false;
    QTest::newRow("edge: binary file without zero bytes")
        << bytesFile(noisyBytes(256 * 1024)) << -1 << Rows{} << false;
    QTest::newRow("edge: only CR LF line breaks") << bytesFile(QByteArray("\r\n").repeated(30000)) << 10000
                                                  << Rows{{"", "", ""}, {"", "", ""}} << false;
    QTest::newRow("edge: only lone line breaks of both kinds")
        << bytesFile(QByteArray("\n\r\r\n\r")) << 2 << Rows{{"", "", ""}, {"", "", "menu"}} << false;
    QTest::newRow("edge: a megabyte of lone LFs")
        << bytesFile(QByteArray(1 << 20, '\n')) << (1 << 20) / 3 + 1 << Rows{{"", "", ""}} << false;
    // One stray byte makes the file as a whole not UTF-8; it still opens, and the stray byte shows as
    // the character it is in the old 8-bit encoding.
    QTest::newRow("edge: invalid UTF-8 among valid UTF-8")
        << bytesFile(
               "K\xC3\xB6ln \xE2\x82\xAC\r\n/k\xE9ln.html\r\nmenu\r\nZ\xC3\xBCrich\r\n/z\r\nsubmenu\r\n")
        << 2 << Rows{} << false;
    // About 40 bytes an item, like the files the benchmarks use.
    QTest::newRow("nominal: a million items")
        << itemsFile(1000000, "Page ", "/p") << 1000000
        << Rows{{QStringLiteral("Page 0"), QStringLiteral("/p0.html"), "menu"},
                {QStringLiteral("Page 1"), QStringLiteral("/p1.html"), "submenu"}}
        << false;
    // About 77 bytes an item, 210 MB in all: far beyond any real menu, so a size limit may refuse it.
    QTest::newRow("edge: a 200 MB file")
        << itemsFile(2730000, "Products and services ", "/products/services/page-") << 2730000 << Rows{}
        << true;
}

void BadFilesTest::openThenSaveWritesWhatTheListShows()
{
    QFETCH(Maker, make);
    QFETCH(int, rowCount);
    QFETCH(Rows, firstRows);
    QFETCH(bool, mayBeRefused);
    TForm1& form = *m_fixture.form;
    const QString opened = QDir(m_fixture.folder.path()).filePath(QStringLiteral("bad.nvw"));
    const QString saved = QDir(m_fixture.folder.path()).filePath(QStringLiteral("saved.nvw"));
    QVERIFY(make(opened));
    m_fixture.dialogs.messages.clear();
    const ItemListModel& model = *form.itemModel();
    const QStringList listBefore = outline(model);
    form.StructureSaved = false;

    m_fixture.dialogs.openAnswers.push_back(opened);
    m_fixture.child<QPushButton>("BitBtn46")->click();

    if (mayBeRefused && !m_fixture.dialogs.messages.empty()) {
        QCOMPARE(m_fixture.dialogs.messages.size(), std::size_t{1});
        const ScriptedDialogs::Message& refusal = m_fixture.dialogs.messages.front();
        QCOMPARE(refusal.kind, DialogService::MessageKind::Error);
        QVERIFY2(
            refusal.text.startsWith(QStringLiteral("Cannot open file \"") + opened + QStringLiteral("\". ")),
            qPrintable(refusal.text));
        QVERIFY(!form.StructureSaved);
        QCOMPARE(outline(model), listBefore);
        m_fixture.dialogs.messages.clear();
        rowCount = -1;
    } else {
        QVERIFY2(m_fixture.dialogs.messages.empty(), qPrintable(messageTexts(m_fixture.dialogs)));
        QVERIFY(form.StructureSaved);
    }
    if (rowCount >= 0)
        QCOMPARE(model.rowCount(), rowCount);
    for (int row = 0; row < firstRows.size(); ++row) {
        const QStringList shown{model.index(row, ItemListModel::CaptionColumn).data().toString(),
                                model.index(row, ItemListModel::LinkColumn).data().toString(),
                                model.index(row, ItemListModel::KindColumn).data().toString()};
        QCOMPARE(shown, firstRows[row]);
    }
    if (QByteArray(QTest::currentDataTag()).contains("invalid UTF-8")) {
        QCOMPARE(model.index(0, ItemListModel::LinkColumn).data().toString(),
                 QStringLiteral("/k\u00E9ln.html"));
        QCOMPARE(model.index(1, ItemListModel::KindColumn).data().toString(), QStringLiteral("submenu"));
    }

    m_fixture.dialogs.saveAnswers.push_back(saved);
    m_fixture.child<QPushButton>("BitBtn45")->click();

    QVERIFY2(m_fixture.dialogs.messages.empty(), qPrintable(messageTexts(m_fixture.dialogs)));
    QVERIFY(readAll(saved) == bytesOfTheList(model));
    QVERIFY(!m_fixture.dialogs.unscripted);
}

NAVWRIGHT_GUI_TEST_MAIN(BadFilesTest)
#include "BadFilesTest.moc"
