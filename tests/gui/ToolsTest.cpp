// The online tools and help: the update check, the header viewer, the help viewer, the About message
// and the web links. Every request goes to a server the test starts on 127.0.0.1.
#include "app/TForm1.h"
#include "core/LocalHttpServer.h"
#include "gui/ScriptedDialogs.h"
#include "menu/ui/TForm2.h"
#include "tools/ui/TForm3.h"
#include "tools/ui/TForm8.h"
#include "tools/ui/ThelpDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <clocale>
#include <locale>
#include <map>
#include <memory>
#include <mutex>
#include <string>

using namespace std::chrono_literals;

namespace {

// Label texts the update-check dialog must show. Every comparison is exact, so the trailing blank
// in kFailed counts.
const QString kChecking = QStringLiteral("Downloading Version Info...");
const QString kNewer =
    QStringLiteral("New Version Available! Click \"Get the new version\" to visit the download page...");
const QString kNoNewer = QStringLiteral("No Newer Version Available!");
const QString kFailed = QStringLiteral("Cannot Download Version Info. Please, try again later. ");
// Only the opening of the header viewer's error message. The test also requires more text after
// it.
const QString kHeaderError = QStringLiteral("Error opening remote file. Please, check the URL for errors. "
                                            "\r\n\r\nIt must look like this: \r\n\r\n");

// The site the program talks to during the tests: replies by request target, settable while it runs.
class Site
{
public:
    // The handler reads the reply table under the same mutex that set() takes, so replies can
    // change while the server answers. An unknown target gets a 404 whose body is "not here".
    Site()
        : m_server([this](const std::string& target) {
              std::lock_guard lock(m_mutex);
              const auto found = m_replies.find(target);
              if (found == m_replies.end())
                  return status("404 Not Found", "", "not here");
              // Hands back a copy of the stored reply, so a later set() cannot change a reply
              // already taken.
              return found->second;
          })
    {
    }

    // Builds the head of a raw response: the status line, the caller's headers (each already
    // ending in CRLF), then Content-Length and Connection: close. Example: status("404 Not Found",
    // "", "not here") gives "HTTP/1.1 404 Not Found\r\nContent-Length: 8\r\nConnection:
    // close\r\n\r\n" with body "not here".
    static LocalHttpServer::Reply status(const std::string& statusLine, const std::string& headers,
                                         const std::string& body)
    {
        return {"HTTP/1.1 " + statusLine + "\r\n" + headers +
                    "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n",
                body};
    }

    // A later set() for the same target replaces the earlier reply. Replies stay for the whole
    // run, so each test sets the targets it relies on.
    void set(const std::string& target, LocalHttpServer::Reply reply)
    {
        std::lock_guard lock(m_mutex);
        m_replies[target] = std::move(reply);
    }

    // The update check always asks this one target, and answers are served with
    // LocalHttpServer::ok.
    void setVersion(const std::string& answer) { set("/navwright/version.php", LocalHttpServer::ok(answer)); }

    // Counts the server's record of targets, which covers the whole run. Tests therefore compare
    // against a count taken before they start, not against zero.
    int requestsFor(const std::string& target) const
    {
        int count = 0;
        for (const std::string& seen : m_server.targets())
            count += seen == target ? 1 : 0;
        return count;
    }

    QString host() const { return QString::fromStdString(m_server.host()); }
    QString address(const QString& target) const { return QStringLiteral("http://") + host() + target; }

private:
    // m_server is declared after the mutex and the map its handler uses. It is therefore built
    // after them and destroyed before them.
    std::mutex m_mutex;
    std::map<std::string, LocalHttpServer::Reply> m_replies;
    LocalHttpServer m_server;
};

// Points the program at another host for as long as it lives.
class SiteOverride
{
public:
    // Keeps the previous NAVWRIGHT_SITE value and puts it back on destruction. Overrides therefore
    // nest: a test's refused-host override inside the test case's site override ends back on the
    // test server.
    explicit SiteOverride(const QString& host) : m_previous(qgetenv("NAVWRIGHT_SITE"))
    {
        qputenv("NAVWRIGHT_SITE", host.toUtf8());
    }
    ~SiteOverride() { qputenv("NAVWRIGHT_SITE", m_previous); }

private:
    QByteArray m_previous;
};

// Host and port used for the refused-connection cases, in the same "host:port" form as
// Site::host().
QString refusedHost()
{
    return QStringLiteral("127.0.0.1:%1").arg(LocalHttpServer::refusedPort());
}

// A locale whose decimal separator is a comma, whatever locales the machine has installed.
struct CommaDecimal : std::numpunct<char>
{
    // Only the decimal point changes; grouping and the other numpunct answers stay those of the
    // classic locale.
    char do_decimal_point() const override { return ','; }
};

// Switches Qt's, the C++ library's and (where installed) the C library's locale to comma decimals.
class CommaLocale
{
public:
    // std::locale::global returns the locale it replaces, and m_cpp keeps it for the destructor.
    // The locale built here takes over the new facet, so nothing deletes it by hand.
    CommaLocale() : m_cpp(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal)))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A null answer keeps the default "C" in m_c, so the destructor always has a name to
        // restore.
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr))
            m_c = current;
        // When de_DE.UTF-8 is not installed, this call fails and the C numeric locale stays as it
        // was. Only Qt and the C++ library then use commas.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    // Undoes the constructor in reverse order. Qt's default goes back to the C locale rather than
    // to whatever default was there before.
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_c.c_str());
        QLocale::setDefault(QLocale::c());
        std::locale::global(m_cpp);
    }

private:
    std::locale m_cpp;
    std::string m_c = "C";
};

// Gives the text between the first "<title>" and the last "</title>" on one line, because "." does
// not match a line break. It gives an empty string when the file cannot be opened or has no title.
QString titleOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto match =
        QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(QString::fromUtf8(file.readAll()));
    return match.captured(1);
}

// The spy exists before show(), so a checkFinished emitted during show() is still caught. Returns
// false when no check ends within 20 s.
bool showAndWaitForCheck(TForm8& form)
{
    QSignalSpy finished(&form, &TForm8::checkFinished);
    form.show();
    return finished.wait(20000);
}

// Q_DECLARE_METATYPE sits outside the anonymous namespace because it specialises a template at
// global scope. QTest needs that to use UpdateState as a data column.
enum class UpdateState { NewerVersion, NoNewerVersion, Failed };

} // namespace

Q_DECLARE_METATYPE(UpdateState)

class ToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void updateCheckEndsInItsState_data();
    void updateCheckEndsInItsState();
    void updateCheckShowsProgressWhileItRuns();
    void updateCheckRemovesTheAnswerFile();
    void updateCheckRunsAgainOnEveryShowing();
    void getTheNewVersionOpensTheDownloadPage();

    void headerViewerListsResponseHeaders_data();
    void headerViewerListsResponseHeaders();
    void headerViewerKeepsAddressAndListBetweenShowings();

    void programUsesTheDefaultTimeLimits();
    void aboutTextIsExact();
    void webLinksOpenTheSitePages_data();
    void webLinksOpenTheSitePages();
    void helpCommandsShowTheirPagesFromAnotherWorkingDirectory();
    void whatsNewShowsTheSitePageThenChecksAgain();

private:
    // Waits in the help viewer until `expected` has loaded, and notes what the viewer showed.
    std::function<void(QDialog&)> notePage(const QUrl& expected, const QString& expectedTitle);

    // Created in initTestCase and destroyed in cleanupTestCase in the reverse order. This keeps
    // the server alive for as long as the override points at it.
    std::unique_ptr<Site> m_site;
    std::unique_ptr<SiteOverride> m_siteOverride;
    // Work folder handed to both TForm1 and the TForm8 instances. Tests check answerFilePath()
    // there.
    QTemporaryDir m_work;
    // Becomes the working directory and holds decoy help pages. The help viewer must not load
    // them.
    QTemporaryDir m_elsewhere;
    QString m_startDirectory;
    QString m_programFolder;
    // Scripted dialogs shared by m_form1. Each queued action handles the next dialog shown, and
    // tests clear the lists they check.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TForm1> m_form1;

    // Filled by the actions from notePage, in the order the viewer showed its pages.
    QStringList m_shownTitles;
    QList<QUrl> m_shownUrls;
};

// The site must exist before the override, which needs its host. TForm1 is created last, after the
// working directory has moved to the decoy folder.
void ToolsTest::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY(m_elsewhere.isValid());
    m_site = std::make_unique<Site>();
    m_siteOverride = std::make_unique<SiteOverride>(m_site->host());
    // The folder that contains HELP_SOURCE_DIR serves as the program folder. The help pages are
    // then expected under its "help" subfolder.
    m_programFolder = QFileInfo(QStringLiteral(HELP_SOURCE_DIR)).absolutePath();
    // Saved before setCurrent below, so cleanupTestCase can return to it.
    m_startDirectory = QDir::currentPath();

    // Decoy pages in the working directory: the viewer must not find these.
    QVERIFY(QDir(m_elsewhere.path()).mkpath(QStringLiteral("help")));
    // Decoys use the same three names as the real pages checked later. Any page that resolves
    // against the working directory would show "Decoy" instead of the real title.
    for (const char* page : {"step-by-step.html", "editor.html", "pull-down.html"}) {
        QFile decoy(m_elsewhere.filePath(QStringLiteral("help/") + QLatin1String(page)));
        QVERIFY(decoy.open(QIODevice::WriteOnly));
        decoy.write("<html><head><title>Decoy</title></head><body>wrong folder</body></html>");
    }
    QVERIFY(QDir::setCurrent(m_elsewhere.path()));

    m_form1 = std::make_unique<TForm1>(m_dialogs, TForm1::Environment{m_programFolder, m_work.path()});
}

// Tears down in reverse order of setup. The environment override ends before the server it points
// at goes away.
void ToolsTest::cleanupTestCase()
{
    m_form1.reset();
    QDir::setCurrent(m_startDirectory);
    m_siteOverride.reset();
    m_site.reset();
}

// "kind" picks how the server answers. "ok" serves `answer`; "404" sends it with a 404 status;
// "silent" never replies; "refused" points the program at refusedHost().
void ToolsTest::updateCheckEndsInItsState_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("commaLocale");
    QTest::addColumn<UpdateState>("state");

    QTest::newRow("nominal: newer") << QByteArray("ok") << QByteArray("3.6\r\n") << false
                                    << UpdateState::NewerVersion;
    // "3.5" counts as no newer version, matching the 3.5 in the About text.
    QTest::newRow("nominal: equal") << QByteArray("ok") << QByteArray("3.5") << false
                                    << UpdateState::NoNewerVersion;
    QTest::newRow("nominal: older") << QByteArray("ok") << QByteArray("3.4\r\n") << false
                                    << UpdateState::NoNewerVersion;
    QTest::newRow("edge: blanks and tabs around the number")
        << QByteArray("ok") << QByteArray(" \t3.6\t \r\n") << false << UpdateState::NewerVersion;
    QTest::newRow("edge: comma-decimal locale")
        << QByteArray("ok") << QByteArray("3.6\r\n") << true << UpdateState::NewerVersion;
    // Only the first line counts: an empty first line fails even though "3.6" follows.
    QTest::newRow("error: empty first line")
        << QByteArray("ok") << QByteArray("\r\n3.6\r\n") << false << UpdateState::Failed;
    QTest::newRow("error: html error page")
        << QByteArray("ok") << QByteArray("<html><body>Error</body></html>\r\n3.6\r\n") << false
        << UpdateState::Failed;
    QTest::newRow("error: 404") << QByteArray("404") << QByteArray("3.6\r\n") << false << UpdateState::Failed;
    // These two rows rely on the 1 s time limits set in the test body, so the check ends well
    // inside the 20 s wait.
    QTest::newRow("error: server that never answers")
        << QByteArray("silent") << QByteArray() << false << UpdateState::Failed;
    QTest::newRow("error: refused connection")
        << QByteArray("refused") << QByteArray() << false << UpdateState::Failed;
}

void ToolsTest::updateCheckEndsInItsState()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, answer);
    QFETCH(bool, commaLocale);
    QFETCH(UpdateState, state);

    // For "refused" the stored reply is left alone, because the request never reaches the test
    // server.
    if (kind == "ok") {
        m_site->setVersion(answer.toStdString());
    } else if (kind == "404") {
        m_site->set("/navwright/version.php", Site::status("404 Not Found", "", answer.toStdString()));
    } else if (kind == "silent") {
        LocalHttpServer::Reply silent;
        silent.silent = true;
        m_site->set("/navwright/version.php", silent);
    }
    // Lives until the end of the function, covering the whole check, then restores the test
    // server's host.
    std::unique_ptr<SiteOverride> refused;
    if (kind == "refused")
        refused = std::make_unique<SiteOverride>(refusedHost());
    // Installed before the form exists, so any number parsing during the check runs under comma
    // decimals.
    std::unique_ptr<CommaLocale> locale;
    if (commaLocale)
        locale = std::make_unique<CommaLocale>();

    // A separate TForm8 with its own dialogs, so m_form1's state and message lists stay untouched.
    ScriptedDialogs dialogs;
    TForm8 form(dialogs, m_work.path(), nullptr);
    form.setTimeLimits({1s, 1s});
    QVERIFY(showAndWaitForCheck(form));

    // Example: the "nominal: newer" row expects kNewer; both the 404 and the silent rows expect
    // kFailed.
    const QString text = state == UpdateState::NewerVersion     ? kNewer
                         : state == UpdateState::NoNewerVersion ? kNoNewer
                                                                : kFailed;
    QCOMPARE(form.Label1->text(), text);
    // Once the check ends, the progress bar is hidden in every row. BitBtn1 shows, and BitBtn6 is
    // enabled, only when a newer version was found.
    QVERIFY(form.ProgressBar1->isHidden());
    QCOMPARE(form.BitBtn1->isHidden(), state != UpdateState::NewerVersion);
    QCOMPARE(form.BitBtn6->isEnabled(), state == UpdateState::NewerVersion);
    // A downloaded answer stays until the dialog closes, also when it is not a number.
    QCOMPARE(QFileInfo::exists(form.answerFilePath()), kind == "ok");
    // Clicking BitBtn2 must remove the answer file in every row, including the rows that never
    // wrote one.
    form.BitBtn2->click();
    QVERIFY(!QFileInfo::exists(form.answerFilePath()));
}

void ToolsTest::updateCheckShowsProgressWhileItRuns()
{
    // 300000 trailing blanks make the download long enough to sample while it runs. The expected
    // progress maximum is then 5 + 300000 = 300005.
    const std::string answer = "3.6\r\n" + std::string(300000, ' ');
    m_site->setVersion(answer);
    ScriptedDialogs dialogs;
    TForm8 form(dialogs, m_work.path(), nullptr);

    bool sawChecking = false;
    int largestMaximum = 0;
    // A zero-interval timer fires on each pass of the event loop that QSignalSpy::wait runs, so
    // the form is sampled throughout the check.
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, this, [&] {
        // Samples only while the "Downloading" text shows, when the progress bar must be visible
        // and both buttons inactive.
        if (form.Label1->text() != kChecking)
            return;
        QVERIFY(!form.ProgressBar1->isHidden());
        QVERIFY(form.BitBtn1->isHidden());
        QVERIFY(!form.BitBtn6->isEnabled());
        sawChecking = true;
        largestMaximum = std::max(largestMaximum, form.ProgressBar1->maximum());
    });
    sampler.start();
    QVERIFY(showAndWaitForCheck(form));
    sampler.stop();

    QVERIFY(sawChecking);
    // The bar's largest range must equal the whole reply size, 300005, and not some smaller step.
    QCOMPARE(largestMaximum, static_cast<int>(answer.size()));
    QCOMPARE(form.Label1->text(), kNewer);
    form.close();
}

void ToolsTest::updateCheckRemovesTheAnswerFile()
{
    ScriptedDialogs dialogs;
    TForm8 form(dialogs, m_work.path(), nullptr);
    form.setTimeLimits({1s, 1s});
    {
        // A stale "9.9" answer from an earlier run. If the failing check below read it, it would
        // report a newer version.
        QFile stale(form.answerFilePath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("9.9\r\n");
    }
    {
        // Scoped so the refused host applies only to the first showing. The second showing below
        // reaches the test server again.
        SiteOverride refused(refusedHost());
        QVERIFY(showAndWaitForCheck(form));
    }
    QCOMPARE(form.Label1->text(), kFailed);
    QVERIFY2(!QFileInfo::exists(form.answerFilePath()), "a stale answer is removed before the check");
    form.BitBtn2->click();

    // The same form is shown again after BitBtn2. The second showing must run a fresh check, not
    // reuse the earlier result.
    m_site->setVersion("3.6\r\n");
    QVERIFY(showAndWaitForCheck(form));
    QCOMPARE(form.Label1->text(), kNewer);
    QVERIFY(QFileInfo::exists(form.answerFilePath()));
    form.close(); // the window's close box
    QVERIFY(form.isHidden());
    // Closing the window removes the answer file just as BitBtn2 does.
    QVERIFY(!QFileInfo::exists(form.answerFilePath()));
}

void ToolsTest::updateCheckRunsAgainOnEveryShowing()
{
    ScriptedDialogs dialogs;
    TForm8 form(dialogs, m_work.path(), nullptr);
    // Taken before either showing, so requests left by earlier tests do not count.
    const int before = m_site->requestsFor("/navwright/version.php");

    m_site->setVersion("3.6\r\n");
    QVERIFY(showAndWaitForCheck(form));
    QCOMPARE(form.Label1->text(), kNewer);
    form.BitBtn2->click();

    m_site->setVersion("3.4\r\n");
    QVERIFY(showAndWaitForCheck(form));
    QCOMPARE(form.Label1->text(), kNoNewer);
    QVERIFY(form.BitBtn1->isHidden());
    QVERIFY(!form.BitBtn6->isEnabled());
    // Exactly one request per showing: two showings, two requests.
    QCOMPARE(m_site->requestsFor("/navwright/version.php"), before + 2);
    form.BitBtn2->click();
}

void ToolsTest::getTheNewVersionOpensTheDownloadPage()
{
    m_site->setVersion("4.0\r\n");
    ScriptedDialogs dialogs;
    TForm8 form(dialogs, m_work.path(), nullptr);
    QVERIFY(showAndWaitForCheck(form));
    QVERIFY(form.BitBtn6->isEnabled());

    form.BitBtn6->click();

    // Exactly one page is opened: /navwright/ on the host the override points at.
    QCOMPARE(QList<QUrl>(dialogs.openedUrls.begin(), dialogs.openedUrls.end()),
             QList<QUrl>{QUrl(m_site->address(QStringLiteral("/navwright/")))});
    QVERIFY(form.isHidden());
    QVERIFY(!QFileInfo::exists(form.answerFilePath()));
}

void ToolsTest::headerViewerListsResponseHeaders_data()
{
    // Addresses starting with "/" and the words "refused" and "https" are rewritten in the test
    // body. Every other address is typed as it stands.
    QTest::addColumn<QString>("address"); // "/..." on the test site, or a whole address
    // An empty shownLine means the memo must keep its earlier text unchanged.
    QTest::addColumn<QString>("shownLine");
    QTest::addColumn<bool>("failed");

    QTest::newRow("nominal: 200 shows the content type")
        << QStringLiteral("/csshover2.htc") << QStringLiteral("Content-Type=text/x-component") << false;
    QTest::newRow("edge: no blank after the colon")
        << QStringLiteral("/csshover2.htc") << QStringLiteral("X-Odd:value") << false;
    // "X-Two:  value" loses its first ": " to "=", which leaves "X-Two= value".
    QTest::newRow("edge: two blanks after the colon keep one")
        << QStringLiteral("/csshover2.htc") << QStringLiteral("X-Two= value") << false;
    QTest::newRow("error: 404 shows its headers, then the message")
        << QStringLiteral("/missing.htc") << QStringLiteral("X-Reason=missing") << true;
    // The redirect must not be followed: the test body checks that /elsewhere.htc is never
    // requested.
    QTest::newRow("error: 301 shows the location and is not followed")
        << QStringLiteral("/moved.htc") << QStringLiteral("Location=/elsewhere.htc") << true;
    QTest::newRow("error: scheme alone") << QStringLiteral("http://") << QString() << true;
    QTest::newRow("error: refused connection") << QStringLiteral("refused") << QString() << true;
    QTest::newRow("error: server that never answers") << QStringLiteral("/silent") << QString() << true;
    QTest::newRow("error: https to a plain http server") << QStringLiteral("https") << QString() << true;
    QTest::newRow("error: no scheme") << QStringLiteral("www.example.com/csshover2.htc") << QString() << true;
}

void ToolsTest::headerViewerListsResponseHeaders()
{
    QFETCH(QString, address);
    QFETCH(QString, shownLine);
    QFETCH(bool, failed);

    // Replies are set in every row because the server keeps them between rows and other tests may
    // have replaced them.
    m_site->set("/csshover2.htc", Site::status("200 OK",
                                               "Content-Type: text/x-component\r\nX-Odd:value\r\n"
                                               "X-Two:  value\r\n",
                                               "/* behaviour */"));
    m_site->set("/missing.htc", Site::status("404 Not Found", "X-Reason: missing\r\n", "not found"));
    m_site->set("/moved.htc", Site::status("301 Moved Permanently", "Location: /elsewhere.htc\r\n", ""));
    m_site->set("/elsewhere.htc", LocalHttpServer::ok("followed"));
    LocalHttpServer::Reply silent;
    silent.silent = true;
    m_site->set("/silent", silent);
    if (address.startsWith(QLatin1Char('/')))
        address = m_site->address(address);
    else if (address == QLatin1String("refused"))
        address = QStringLiteral("http://") + refusedHost() + QStringLiteral("/csshover2.htc");
    else if (address == QLatin1String("https"))
        address = QStringLiteral("https://") + m_site->host() + QStringLiteral("/csshover2.htc");

    ScriptedDialogs dialogs;
    // A separate TForm3 with 1 s limits, so the silent row fails quickly.
    TForm3 form(dialogs, nullptr);
    form.IdHTTP1.setLimits({1s, 1s});
    // Filled in before the request, so a failure that yields no headers can be told apart from one
    // that clears or rewrites the list.
    const QString earlier = QStringLiteral("Earlier=headers");
    form.Memo1->setPlainText(earlier);
    form.Edit1->setText(address);

    form.BitBtn3->click();

    const QStringList lines = form.Memo1->toPlainText().split(QLatin1Char('\n'));
    if (shownLine.isEmpty()) {
        QCOMPARE(lines, QStringList{earlier});
    } else {
        QVERIFY2(lines.contains(shownLine), qPrintable(lines.join(QStringLiteral(" | "))));
        // The status line is never listed, only the header lines.
        QVERIFY(!form.Memo1->toPlainText().contains(QStringLiteral("HTTP/1.1")));
    }
    QCOMPARE(m_site->requestsFor("/elsewhere.htc"), 0);
    QCOMPARE(dialogs.messages.size(), failed ? std::size_t{1} : std::size_t{0});
    if (failed) {
        QCOMPARE(dialogs.messages.front().title, QStringLiteral("Navwright"));
        QVERIFY(dialogs.messages.front().text.startsWith(kHeaderError));
        // The message must go on past the fixed opening.
        QVERIFY(dialogs.messages.front().text.size() > kHeaderError.size());
    }
    // The typed address stays in the edit field after both success and failure.
    QCOMPARE(form.Edit1->text(), address);
}

void ToolsTest::headerViewerKeepsAddressAndListBetweenShowings()
{
    m_site->set("/csshover2.htc", Site::status("200 OK", "Content-Type: text/x-component\r\n", "x"));
    const QString address = m_site->address(QStringLiteral("/csshover2.htc"));
    // Uses m_form1's own Form3, which persists, so the second showing can check what the first one
    // left.
    TForm3& form = *m_form1->Form3;
    QString listAfterRequest;

    m_dialogs.dialogActions.push_back([&](QDialog&) {
        QCOMPARE(form.Edit1->text(), QStringLiteral("http://"));
        QCOMPARE(form.focusWidget(), form.Edit1);
        form.Edit1->selectAll();
        QTest::keyClicks(form.Edit1, address);
        QTest::keyClick(form.Edit1, Qt::Key_Return); // the default button
        listAfterRequest = form.Memo1->toPlainText();
        form.BitBtn20->click();
    });
    // The first showing goes through the click handler directly, the second through the menu
    // action, so both paths are checked.
    m_form1->CheckMIMEtype1Click();
    QVERIFY(listAfterRequest.contains(QStringLiteral("Content-Type=text/x-component")));
    QVERIFY(m_dialogs.messages.empty());

    m_dialogs.dialogActions.push_back([&](QDialog&) {
        QCOMPARE(form.Edit1->text(), address);
        QCOMPARE(form.Memo1->toPlainText(), listAfterRequest);
        QCOMPARE(form.focusWidget(), form.Edit1);
        form.BitBtn20->click();
    });
    m_form1->findChild<QAction*>(QStringLiteral("CheckMIMEtype1"))->trigger();
    // Exactly two dialogs were shown, both Form3. The list is cleared so later tests start empty.
    QCOMPARE(m_dialogs.shownDialogs, (QStringList{QStringLiteral("Form3"), QStringLiteral("Form3")}));
    m_dialogs.shownDialogs.clear();
    // No dialog appeared without a queued action.
    QVERIFY(!m_dialogs.unscripted);
}

// Only the program's own forms are checked here. The other tests lower the limits to 1 s on
// instances they create themselves.
void ToolsTest::programUsesTheDefaultTimeLimits()
{
    QCOMPARE(m_form1->Form8->timeLimits().connect, 10s);
    QCOMPARE(m_form1->Form8->timeLimits().idle, 15s);
    QCOMPARE(m_form1->Form3->IdHTTP1.limits().connect, 10s);
    QCOMPARE(m_form1->Form3->IdHTTP1.limits().idle, 15s);
}

void ToolsTest::aboutTextIsExact()
{
    // Earlier tests may leave messages, and the check below needs exactly one.
    m_dialogs.messages.clear();
    m_form1->findChild<QPushButton*>(QStringLiteral("BitBtn21"))->click();

    QCOMPARE(m_dialogs.messages.size(), std::size_t{1});
    const ScriptedDialogs::Message about = m_dialogs.messages.front();
    QCOMPARE(about.kind, DialogService::MessageKind::Information);
    QCOMPARE(about.title, QStringLiteral("Information"));
    // Exact text, including the line that holds a single blank before the disclaimer.
    QCOMPARE(about.text,
             QStringLiteral(
                 "Navwright 3.5\r\n"
                 "\r\n"
                 "Copyright (C) The Navwright authors. All rights reserved.\r\n"
                 "\r\n"
                 " \r\n"
                 "IN NO EVENT SHALL THE AUTHORS OF NAVWRIGHT BE LIABLE FOR ANY DAMAGES WHATSOEVER, "
                 "INCLUDING LOST PROFITS, LOST SAVINGS OR OTHER INCIDENTAL OR CONSEQUENTIAL DAMAGES, "
                 "WHETHER ARISING FROM IMPAIRED OR LOST DATA, SOFTWARE OR COMPUTER FAILURE OR ANY OTHER "
                 "CAUSE, OR FOR ANY OTHER CLAIM BY THE USER OR FOR ANY THIRD PARTY CLAIM\r\n"));

    // The menu item must show a second, identical message.
    m_form1->findChild<QAction*>(QStringLiteral("About1"))->trigger();
    QCOMPARE(m_dialogs.messages.size(), std::size_t{2});
    QCOMPARE(m_dialogs.messages.back().text, about.text);
    m_dialogs.messages.clear();
}

void ToolsTest::webLinksOpenTheSitePages_data()
{
    // The test body tries a button with this name first, then a menu action.
    QTest::addColumn<QString>("command"); // object name of a menu item or a button
    QTest::addColumn<QString>("path");

    QTest::newRow("nominal: More Info button") << QStringLiteral("BitBtn22") << QStringLiteral("/navwright/");
    QTest::newRow("nominal: More Info menu item")
        << QStringLiteral("MoreInfoonline1") << QStringLiteral("/navwright/");
    QTest::newRow("nominal: Visit the Forum")
        << QStringLiteral("objectForum1TMenuItem1") << QStringLiteral("/forum");
    QTest::newRow("nominal: Contact Us") << QStringLiteral("ContactUs1") << QStringLiteral("/contact.html");
    QTest::newRow("nominal: Support this tool")
        << QStringLiteral("Feedback1") << QStringLiteral("/navwright/support_this_tool.html");
}

void ToolsTest::webLinksOpenTheSitePages()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    m_dialogs.openedUrls.clear();
    m_dialogs.messages.clear();

    if (auto* button = m_form1->findChild<QPushButton*>(command))
        button->click();
    else
        m_form1->findChild<QAction*>(command)->trigger();

    // Each command opens exactly one page, built from the overridden host, and shows no message.
    QCOMPARE(QList<QUrl>(m_dialogs.openedUrls.begin(), m_dialogs.openedUrls.end()),
             QList<QUrl>{QUrl(m_site->address(path))});
    QVERIFY(m_dialogs.messages.empty());
}

// The returned action waits up to 30 s for the URL and then for the page title, since the title
// can arrive after the URL changes. It records the URL and the dialog's own window title, then
// closes the dialog with BitBtn1.
std::function<void(QDialog&)> ToolsTest::notePage(const QUrl& expected, const QString& expectedTitle)
{
    return [this, expected, expectedTitle](QDialog& dialog) {
        auto& help = dynamic_cast<ThelpDialog&>(dialog);
        QTRY_COMPARE_WITH_TIMEOUT(help.WebBrowser1->url(), expected, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(help.WebBrowser1->title(), expectedTitle, 30000);
        m_shownUrls << help.WebBrowser1->url();
        m_shownTitles << help.windowTitle();
        help.BitBtn1->click();
    };
}

void ToolsTest::helpCommandsShowTheirPagesFromAnotherWorkingDirectory()
{
    // Confirms the working directory is still the decoy folder set in initTestCase.
    QCOMPARE(QDir::current().canonicalPath(), QDir(m_elsewhere.path()).canonicalPath());
    const auto page = [this](const char* name) {
        return QUrl::fromLocalFile(
            QDir(m_programFolder).filePath(QStringLiteral("help/") + QLatin1String(name)));
    };
    const auto title = [this](const char* name) {
        return titleOfFile(QDir(m_programFolder).filePath(QStringLiteral("help/") + QLatin1String(name)));
    };
    // Real titles must be non-empty and so differ from the decoys' "Decoy". A matching title then
    // proves the page came from the program folder.
    for (const char* name : {"step-by-step.html", "editor.html", "pull-down.html"})
        QVERIFY2(!title(name).isEmpty(), name);
    m_shownUrls.clear();
    m_shownTitles.clear();

    // Each action is queued just before the command that shows the viewer, so action and command
    // pair up one to one.
    m_dialogs.dialogActions.push_back(notePage(page("step-by-step.html"), title("step-by-step.html")));
    m_form1->findChild<QPushButton*>(QStringLiteral("BitBtn51"))->click();
    m_dialogs.dialogActions.push_back(notePage(page("editor.html"), title("editor.html")));
    m_form1->Form2->BitBtn51->click();
    m_dialogs.dialogActions.push_back(notePage(page("pull-down.html"), title("pull-down.html")));
    m_form1->findChild<QPushButton*>(QStringLiteral("BitBtn49"))->click();
    m_dialogs.dialogActions.push_back(notePage(page("step-by-step.html"), title("step-by-step.html")));
    m_form1->findChild<QAction*>(QStringLiteral("HelpOnline1"))->trigger();
    m_dialogs.dialogActions.push_back(notePage(page("pull-down.html"), title("pull-down.html")));
    m_form1->findChild<QPushButton*>(QStringLiteral("BitBtn52"))->click();

    QCOMPARE(m_shownUrls, (QList<QUrl>{page("step-by-step.html"), page("editor.html"), page("pull-down.html"),
                                       page("step-by-step.html"), page("pull-down.html")}));
    // Every local page keeps the viewer's own window title, "Help Info".
    QCOMPARE(m_shownTitles, QStringList(5, QStringLiteral("Help Info")));
    QVERIFY(!m_dialogs.unscripted);
    m_dialogs.shownDialogs.clear();
}

void ToolsTest::whatsNewShowsTheSitePageThenChecksAgain()
{
    // A newer answer makes BitBtn1 visible, which the dialog action needs.
    m_site->setVersion("3.6\r\n");
    m_site->set("/navwright/whatsnew.html",
                LocalHttpServer::ok("<html><head><title>Changes in 3.6</title></head><body>New</body></html>",
                                    "text/html"));
    const int before = m_site->requestsFor("/navwright/version.php");
    const QUrl whatsNew(m_site->address(QStringLiteral("/navwright/whatsnew.html")));
    m_shownUrls.clear();
    m_shownTitles.clear();
    QStringList outcomes;

    // Handles the TForm8 that BitBtn48 shows. The answer switches to 3.5 before BitBtn1 is
    // clicked, so the check that follows the viewer must report no newer version.
    m_dialogs.dialogActions.push_back([&](QDialog& dialog) {
        auto& form = dynamic_cast<TForm8&>(dialog);
        QTRY_COMPARE_WITH_TIMEOUT(form.Label1->text(), kNewer, 20000);
        outcomes << form.Label1->text();
        m_site->setVersion("3.5\r\n");
        // The viewer opened here is handled by the next queued action, the notePage one.
        form.BitBtn1->click(); // the viewer, then a new check
        // Read as soon as click() returns, so the second check must have ended by then.
        outcomes << form.Label1->text();
        form.BitBtn2->click();
    });
    m_dialogs.dialogActions.push_back(notePage(whatsNew, QStringLiteral("Changes in 3.6")));
    m_form1->findChild<QPushButton*>(QStringLiteral("BitBtn48"))->click();

    QCOMPARE(outcomes, (QStringList{kNewer, kNoNewer}));
    QCOMPARE(m_shownUrls, QList<QUrl>{whatsNew});
    // The site page is shown under the window title "What's New?" rather than "Help Info".
    QCOMPARE(m_shownTitles, QStringList{QStringLiteral("What's New?")});
    // Two requests: the check when the dialog opened and the one after the viewer closed.
    QCOMPARE(m_site->requestsFor("/navwright/version.php"), before + 2);
    QVERIFY(!QFileInfo::exists(m_form1->Form8->answerFilePath()));

    // The next local page is back under the viewer's own title.
    const QString stepByStep = QDir(m_programFolder).filePath(QStringLiteral("help/step-by-step.html"));
    m_dialogs.dialogActions.push_back(notePage(QUrl::fromLocalFile(stepByStep), titleOfFile(stepByStep)));
    m_form1->BitBtn51Click();
    QCOMPARE(m_shownTitles.last(), QStringLiteral("Help Info"));
    QVERIFY(!m_dialogs.unscripted);
    m_dialogs.shownDialogs.clear();
}

int main(int argc, char* argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute must be set before the
    // application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ToolsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ToolsTest.moc"
