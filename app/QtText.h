#pragma once
// The one door between the core's UTF-8 std::string and Qt's QString.
#include <QString>

#include <string>
#include <string_view>

inline QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Text panes hold lines separated by "\n"; the program's texts separate them by CR LF.
inline QString crlfToPane(std::string_view text)
{
    QString pane = toQt(text);
    pane.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return pane;
}
