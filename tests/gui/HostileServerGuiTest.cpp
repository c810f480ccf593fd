// The update check and the header viewer against servers that misbehave on purpose, on 127.0.0.1. Each
// request ends by the dialog's own limits in the dialog's failure state or message, and the dialog
// works normally for the next request.
#include "core/HostileHttpServer.h"
#include "core/PeakMemory.h"
#include "core/LocalHttpServer.h"
#include "gui/GuiTestMain.h"
#include "gui/ScriptedDialogs.h"
#include "tools/ui/TForm3.h"
#include "tools/ui/TForm8.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

const QString kNewer =
    QStringLiteral("New Version Available! Click \"Get the new version\" to visit the download page...");
const QString kFailed = QStringLiteral("Cannot Download Version Info. Please, try again later. ");
const QString kHeaderError = QStringLiteral("Error opening remote file. Please, check the URL for errors. "
                                            "\r\n\r\nIt must look like this: \r\n\r\n");

using BehaviourFactory = std::function<HostileHttpServer::Behaviour()>;

// The rows both dialogs meet. `endedByLimit`: the server would have gone on (and in the end answered
// properly), so the client must be the one that hung up, by its own limits.
struct Hostile
{
    const char* name;
    BehaviourFactory behaviour;
    bool endedByLimit;
};

const Hostile kDrip{"error: headers dripped one byte a second",
                    [] { return HostileHttpServer::dripHeaders(); }, true};
const Hostile kEndless{"error: header block that never ends",
                       [] { return HostileHttpServer::endlessHeaders(64 << 20, 0ms); }, true};
const Hostile kReset{"error: connection reset halfway",
                     [] {
                         return HostileHttpServer::resetAfter(
                             "HTTP/1.1 200 OK\r\nX-Before: reset\r\nContent-Length: 2048\r\n\r\n", 1024);
                     },
                     false};
const Hostile kGarbage{
    "error: garbage status line",
    [] { return HostileHttpServer::raw("\x16\x03\x01 garbage\r\nX-Junk: 1\r\n\r\n3.6\r\n"); }, false};
const Hostile kRedirectLoop{"error: redirect loop",
                            [] {
                                return HostileHttpServer::raw(
                                    "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n");
                            },
                            false};

// Points the program's site at another host for as long as it lives.
class SiteOverride
{
public:
    explicit SiteOverride(const std::string& host) : m_previous(qgetenv("NAVWRIGHT_SITE"))
    {
        qputenv("NAVWRIGHT_SITE", QByteArray::fromStdString(host));
    }
    ~SiteOverride() { qputenv("NAVWRIGHT_SITE", m_previous); }
    SiteOverride(const SiteOverride&) = delete;
    SiteOverride& operator=(const SiteOverride&) = delete;

private:
    QByteArray m_previous;
};

bool showAndWaitForCheck(TForm8& form)
{
    QSignalSpy finished(&form, &TForm8::checkFinished);
    form.show();
    return finished.wait(60000);
}


// Lowers the peak to the present size, where the system allows it.
bool resetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    return static_cast<bool>(clearRefs << "5" << std::flush);
}

} // namespace

Q_DECLARE_METATYPE(BehaviourFactory)

class HostileServerGuiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void updateCheckFailsAndRecovers_data();
    void updateCheckFailsAndRecovers();

    void headerViewerEndsAndRecovers_data();
    void headerViewerEndsAndRecovers();
    void headerViewerDiscardsAGiBWithFlatMemory();

private:
    // Shows the header list after a request to a well-behaved server, in the same dialog.
    void expectHeaderViewerWorks(TForm3& form, ScriptedDialogs& dialogs);

    QTemporaryDir m_work;
    std::unique_ptr<LocalHttpServer> m_goodSite;
};

void HostileServerGuiTest::initTestCase()
{
    QVERIFY(m_work.isValid());
    m_goodSite = std::make_unique<LocalHttpServer>([](const std::string& target) {
        if (target == "/navwright/version.php")
            return LocalHttpServer::ok("3.6\r\n");
        return LocalHttpServer::ok("/* behaviour */", "text/x-component");
    });
}

void HostileServerGuiTest::updateCheckFailsAndRecovers_data()
{
    QTest::addColumn<BehaviourFactory>("behaviour");
    QTest::addColumn<bool>("endedByLimit");

    for (const Hostile& row : {kDrip, kEndless, kReset, kGarbage, kRedirectLoop})
        QTest::newRow(row.name) << row.behaviour << row.endedByLimit;
    // Only the first line is read, so an answer far beyond a line is refused instead of stored: at its
    // announced length already, while the server still has nearly all of it to send.
    QTest::newRow("error: answer of 1 GiB")
        << BehaviourFactory([] { return HostileHttpServer::hugeBody(kGiB, true); }) << true;
    QTest::newRow("error: answer of unannounced length beyond a megabyte")
        << BehaviourFactory([] { return HostileHttpServer::hugeBody(kGiB, false); }) << true;
}

void HostileServerGuiTest::updateCheckFailsAndRecovers()
{
    QFETCH(BehaviourFactory, behaviour);
    QFETCH(bool, endedByLimit);
    HostileHttpServer hostile(behaviour());
    ScriptedDialogs dialogs;
    TForm8 form(dialogs, m_work.path(), nullptr);
    form.setTimeLimits({1s, 1s});

    {
        SiteOverride site(hostile.host());
        QVERIFY(showAndWaitForCheck(form));
    }

    QCOMPARE(form.Label1->text(), kFailed);
    QVERIFY(form.ProgressBar1->isHidden());
    QVERIFY(form.BitBtn1->isHidden());
    QVERIFY(!form.BitBtn6->isEnabled());
    QVERIFY(!QFileInfo::exists(form.answerFilePath()));
    QCOMPARE(hostile.clientHangUps(), endedByLimit ? 1 : 0);
    QCOMPARE(hostile.requests(), 1);
    QVERIFY(hostile.bodyBytesSent() < kGiB);
    QVERIFY(dialogs.messages.empty());

    // The same dialog, closed and shown again, checks normally.
    form.BitBtn2->click();
    QVERIFY(form.isHidden());
    SiteOverride site(m_goodSite->host());
    QVERIFY(showAndWaitForCheck(form));
    QCOMPARE(form.Label1->text(), kNewer);
    QVERIFY(form.BitBtn6->isEnabled());
    form.BitBtn2->click();
    QVERIFY(!dialogs.unscripted);
}

void HostileServerGuiTest::headerViewerEndsAndRecovers_data()
{
    QTest::addColumn<BehaviourFactory>("behaviour");
    QTest::addColumn<bool>("endedByLimit");
    QTest::addColumn<QString>("shownLine"); // empty: the earlier list stays

    for (const Hostile& row : {kDrip, kEndless, kGarbage})
        QTest::newRow(row.name) << row.behaviour << row.endedByLimit << QString();
    // The headers of these arrived before the failure, so the list shows them behind the message.
    QTest::newRow(kReset.name) << kReset.behaviour << kReset.endedByLimit << QStringLiteral("X-Before=reset");
    QTest::newRow(kRedirectLoop.name)
        << kRedirectLoop.behaviour << kRedirectLoop.endedByLimit << QStringLiteral("Location=/loop");
}

void HostileServerGuiTest::headerViewerEndsAndRecovers()
{
    QFETCH(BehaviourFactory, behaviour);
    QFETCH(bool, endedByLimit);
    QFETCH(QString, shownLine);
    HostileHttpServer hostile(behaviour());
    ScriptedDialogs dialogs;
    TForm3 form(dialogs, nullptr);
    form.IdHTTP1.setLimits({1s, 1s});
    form.show();
    const QString earlier = QStringLiteral("Earlier=headers");
    form.Memo1->setPlainText(earlier);
    const QString address = QString::fromStdString(hostile.address("/loop"));
    form.Edit1->setText(address);

    form.BitBtn3->click();

    QCOMPARE(dialogs.messages.size(), std::size_t{1});
    QVERIFY(dialogs.messages.front().text.startsWith(kHeaderError));
    const QStringList lines = form.Memo1->toPlainText().split(QLatin1Char('\n'));
    if (shownLine.isEmpty())
        QCOMPARE(lines, QStringList{earlier});
    else
        QVERIFY2(lines.contains(shownLine), qPrintable(lines.join(QStringLiteral(" | "))));
    QCOMPARE(form.Edit1->text(), address);
    QCOMPARE(hostile.clientHangUps(), endedByLimit ? 1 : 0);
    QCOMPARE(hostile.requests(), 1);

    expectHeaderViewerWorks(form, dialogs);
}

void HostileServerGuiTest::headerViewerDiscardsAGiBWithFlatMemory()
{
    HostileHttpServer hostile(HostileHttpServer::hugeBody(kGiB, true));
    ScriptedDialogs dialogs;
    TForm3 form(dialogs, nullptr);
    // A healthy transfer must not meet the idle limit even when the machine is busy.
    form.IdHTTP1.setLimits({1s, 5s});
    form.show();
    form.Edit1->setText(QString::fromStdString(hostile.address("/big.bin")));
    const long before = resetPeak() ? peakKiB() : -1;

    form.BitBtn3->click();

    // The whole body is read, as the viewer always does, and none of it is kept.
    QCOMPARE(hostile.bodyBytesSent(), kGiB);
    QCOMPARE(hostile.clientHangUps(), 0);
    QVERIFY(dialogs.messages.empty());
    QVERIFY(form.Memo1->toPlainText()
                .split(QLatin1Char('\n'))
                .contains(QStringLiteral("Content-Length=%1").arg(kGiB)));
    if (before < 0)
        QSKIP("the peak memory figure cannot be reset here");
    const long grownKiB = peakKiB() - before;
    qInfo("peak memory grew by %ld KiB while 1 GiB went through", grownKiB);
    QVERIFY2(grownKiB < 32 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(grownKiB)));

    expectHeaderViewerWorks(form, dialogs);
}

void HostileServerGuiTest::expectHeaderViewerWorks(TForm3& form, ScriptedDialogs& dialogs)
{
    const std::size_t messagesBefore = dialogs.messages.size();
    QVERIFY(form.isVisible());
    QVERIFY(form.BitBtn3->isEnabled());
    form.Edit1->setFocus();
    form.Edit1->selectAll();
    QTest::keyClicks(form.Edit1, QString::fromStdString(m_goodSite->address("/csshover2.htc")));
    QTest::keyClick(form.Edit1, Qt::Key_Return); // the default button

    QVERIFY2(form.Memo1->toPlainText()
                 .split(QLatin1Char('\n'))
                 .contains(QStringLiteral("Content-Type=text/x-component")),
             qPrintable(form.Memo1->toPlainText()));
    QCOMPARE(dialogs.messages.size(), messagesBefore);
    form.BitBtn20->click();
    QVERIFY(form.isHidden());
    QVERIFY(!dialogs.unscripted);
}

NAVWRIGHT_GUI_TEST_MAIN(HostileServerGuiTest)
#include "HostileServerGuiTest.moc"
