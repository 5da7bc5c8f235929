#include "support/script_text.h"

#include <QStringList>

QString makeScript(int lines, bool blockComments)
{
    const QStringList shapes = {
        QStringLiteral("class guard_warrior : citizen"),
        QStringLiteral("{"),
        QStringLiteral("\tparameter:"),
        QStringLiteral("\t\tstring fnHi = \"guard_warrior001.htm\";"),
        QStringLiteral("\t\tint level_limit = 20;"),
        QStringLiteral("\thandler:"),
        QStringLiteral("\t\tEventHandler TALKED(talker)"),
        QStringLiteral("\t\t{"),
        QStringLiteral("\t\t\tif (talker.level > 10 && talker.occupation == 3) { // veterans only"),
        QStringLiteral("\t\t\t\tShowPage(talker, \"guard_warrior002.htm\");"),
        QStringLiteral("\t\t\t} else {"),
        QStringLiteral("\t\t\t\tGiveItem1(talker, @small_potion, 5);"),
        QStringLiteral("\t\t\t}"),
        QStringLiteral("\t\t\tselect (reply) { case 1: return; case 2: break; }"),
        QStringLiteral("\t\t}"),
        QStringLiteral("}"),
    };
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        if (blockComments && i % 40 == 20)
            out << QStringLiteral("\t/* remember: the reward doubles at night */");
        else
            out << shapes[i % shapes.size()];
    }
    return out.join(u'\n');
}

QString makeLongLine(int characters)
{
    const QString piece = QStringLiteral(
        "if (talker.level > 10 && talker.occupation == 3) { ShowPage(talker, \"guard_warrior002.htm\"); } "
        "else { GiveItem1(talker, @small_potion, 5); /* twice at night */ } int level_limit = 20; ");
    QString line;
    line.reserve(characters + piece.size());
    while (line.size() < characters)
        line += piece;
    line.truncate(characters);
    return line;
}

QString scriptText(qsizetype units, const QString& lineBreak)
{
    static const QStringList shapes = {
        QStringLiteral("class guard_warrior : citizen"),
        QStringLiteral("{"),
        QStringLiteral("\tparameter:"),
        QStringLiteral("\t\tstring fnHi = \"guard_warrior001.htm\";"),
        QStringLiteral("\thandler:"),
        QStringLiteral("\t\tEventHandler TALKED(talker)"),
        QStringLiteral("\t\t{ /* veterans only */ GiveItem1(talker, @small_potion, 5); }"),
        QStringLiteral("}"),
    };
    QString text;
    text.reserve(units + 200);
    for (int i = 0; text.size() < units; ++i)
        text += shapes[i % shapes.size()] + QString(i % 7, u' ') + lineBreak;
    return text;
}

QString largeScript(int lines)
{
    static const QString kLines[] = {
        QStringLiteral("class ferryman : citizen {"),
        QStringLiteral("\tparameter:"),
        QStringLiteral("\t\tint fare = 20;"),
        QStringLiteral("\thandler:"),
        QStringLiteral("\t\tEventHandler TALKED(talker) {"),
        QStringLiteral("\t\t\tif (talker.level < 10) {"),
        QStringLiteral("\t\t\t\tSay(myself, \"ferry001.htm\"); // first visit"),
        QStringLiteral("\t\t\t} else {"),
        QStringLiteral("\t\t\t\tGiveItem(talker, @ferry_token, 1);"),
        QStringLiteral("\t\t\t}"),
        QStringLiteral("\t\t\t/* 배를 타려면"),
        QStringLiteral("\t\t\t   표가 있어야 한다 */"),
        QStringLiteral("\t\t\tselect (x[i]) {"),
        QStringLiteral("\t\t\tcase 1:"),
        QStringLiteral("\t\t\t\tTeleport(talker, [100, 200]);"),
        QStringLiteral("\t\t\t}"),
        QStringLiteral("\t\t}"),
        QStringLiteral(""),
        QStringLiteral("}"),
    };
    QString text;
    text.reserve(qsizetype(lines) * 24);
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            text += u'\n';
        text += kLines[std::size_t(i) % std::size(kLines)];
    }
    return text;
}
