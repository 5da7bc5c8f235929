#pragma once
// The baseline for the colouring pass: a rule-per-pattern highlighter in the
// manner of Qt's own example, for the same keywords, strings, numbers and
// comments.
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

class RegexHighlighter : public QSyntaxHighlighter {
public:
    explicit RegexHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    std::vector<Rule> m_rules;
    QRegularExpression m_commentStart{QStringLiteral("/\\*")};
    QRegularExpression m_commentEnd{QStringLiteral("\\*/")};
    QTextCharFormat m_comment;
};
