#include "regex_highlighter.h"

RegexHighlighter::RegexHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    QTextCharFormat keyword;
    keyword.setForeground(QColor(0, 0, 255));
    const char* words[] = {"parameter", "property", "handler", "int", "float", "string", "TelPosList",
                           "BuySellList", "return", "if", "else", "while", "for", "break", "continue",
                           "class", "EventHandler", "select", "case"};
    for (const char* word : words)
        m_rules.push_back({QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(word))), keyword});

    QTextCharFormat number;
    number.setForeground(QColor(128, 128, 0));
    m_rules.push_back({QRegularExpression(QStringLiteral("\\b[0-9][0-9.]*")), number});

    QTextCharFormat string;
    string.setForeground(QColor(128, 0, 0));
    m_rules.push_back({QRegularExpression(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"")), string});
    m_rules.push_back({QRegularExpression(QStringLiteral("'(?:[^'\\\\]|\\\\.)*'")), string});

    m_comment.setForeground(QColor(0, 128, 0));
    m_rules.push_back({QRegularExpression(QStringLiteral("//[^\\n]*")), m_comment});
}

void RegexHighlighter::highlightBlock(const QString& text)
{
    for (const Rule& rule : m_rules) {
        auto matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            setFormat(int(match.capturedStart()), int(match.capturedLength()), rule.format);
        }
    }

    setCurrentBlockState(0);
    qsizetype start = 0;
    if (previousBlockState() != 1)
        start = text.indexOf(m_commentStart);
    while (start >= 0) {
        const auto end = m_commentEnd.match(text, start);
        qsizetype length;
        if (!end.hasMatch()) {
            setCurrentBlockState(1);
            length = text.size() - start;
        } else {
            length = end.capturedEnd() - start;
        }
        setFormat(int(start), int(length), m_comment);
        start = text.indexOf(m_commentStart, start + length);
    }
}
