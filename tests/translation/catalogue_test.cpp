// The Korean catalogue: every text the program marks for translation has a
// finished translation that keeps what the program and the person need of
// it (the places of its arguments, its access key, its line breaks), and the
// catalogue built into the program says the same as its source.
#include "translation/catalogue_reading.h"

#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

namespace {

using Entry = CatalogueEntry;

QString where(const Entry& entry)
{
    return entry.context + QStringLiteral(": \"") + entry.source + u'"';
}

// "%1".."%99", each once however often it stands.
QStringList places(const QString& text)
{
    static const QRegularExpression place(QStringLiteral("%[1-9][0-9]?"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : place.globalMatch(text))
        found.insert(m.captured());
    QStringList sorted(found.begin(), found.end());
    sorted.sort();
    return sorted;
}

// The letter after a single "&", or nothing.
QChar accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

bool hasHangul(const QString& text)
{
    for (QChar c : text)
        if (c.script() == QChar::Script_Hangul)
            return true;
    return false;
}

} // namespace

TEST(KoreanCatalogue, EveryTextIsTranslatedAndNoneIsLeftOver)
{
    const std::vector<Entry> entries = readCatalogue(kKoreanCatalogue);
    ASSERT_GT(entries.size(), 200u) << "the catalogue holds the program's texts";
    for (const Entry& entry : entries) {
        EXPECT_TRUE(entry.type.isEmpty()) << entry.type.toStdString() << ": " << where(entry).toStdString();
        EXPECT_FALSE(entry.translation.trimmed().isEmpty()) << "empty: " << where(entry).toStdString();
    }
}

TEST(KoreanCatalogue, TranslationsKeepArgumentsAccessKeysAndLayout)
{
    for (const Entry& entry : readCatalogue(kKoreanCatalogue)) {
        const std::string name = where(entry).toStdString();
        const QString& from = entry.source;
        const QString& to = entry.translation;
        // A file name or a count that a message would lose, or a %3 left
        // standing in it.
        EXPECT_EQ(places(to).join(u' ').toStdString(), places(from).join(u' ').toStdString()) << name;
        EXPECT_EQ(to.count(u'\n'), from.count(u'\n')) << name;
        // The same key opens the same entry in either language, written the
        // Korean way after the words: 파일(&F).
        const QChar key = accessKey(from);
        EXPECT_EQ(QString(accessKey(to)).toStdString(), QString(key).toStdString()) << name;
        if (!key.isNull() && hasHangul(to)) {
            EXPECT_TRUE(to.contains(QStringLiteral("(&") + key + u')', Qt::CaseInsensitive)) << name;
        }
        // A menu entry that opens a dialog says so, a label still ends in
        // its colon.
        if (from.endsWith(QStringLiteral("..."))) {
            EXPECT_TRUE(to.endsWith(QStringLiteral("..."))) << name;
        }
        if (from.endsWith(u':')) {
            EXPECT_TRUE(to.endsWith(u':')) << name;
        }
    }
}

TEST(KoreanCatalogue, TheBuiltInCatalogueSaysWhatItsSourceSays)
{
    QTranslator builtIn;
    ASSERT_TRUE(builtIn.load(QStringLiteral(":/i18n/tollivar_ko.qm")));
    for (const Entry& entry : readCatalogue(kKoreanCatalogue)) {
        const QByteArray context = entry.context.toUtf8(), source = entry.source.toUtf8();
        EXPECT_EQ(builtIn.translate(context.constData(), source.constData()).toStdString(),
                  entry.translation.toStdString())
            << where(entry).toStdString();
    }
}
