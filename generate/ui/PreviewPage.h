#pragma once
// The preview's page. It shows what the program puts there (the generated page, a blank page or the
// refresh prompt) and refuses to follow links away from it, so a click in the preview cannot lose it.
#include <QUrl>
#include <QWebEnginePage>

class PreviewPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit PreviewPage(QObject* parent = nullptr);

    // The generated page the preview may show; navigation to anything but it, blank pages and
    // in-memory documents is refused.
    void setAllowedFile(const QUrl& url) { m_allowedFile = url; }
    bool isLoading() const { return m_loading; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_allowedFile;
    bool m_loading = false;
};
