// Reading a whole UTF-16 file: the mark, whole code units, the limit and the
// failures, as every reader of the program meets them.
#include "document/script_file_format.h"
#include "document/unicode_text_file.h"
#include "platform/scripted_prompts.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using file_reading::OverCap;

// A file whose reads fail after its first bytes, as a failing disk's do.
class FailingFile : public QIODevice {
public:
    explicit FailingFile(QByteArray head) : m_head(std::move(head)) { open(ReadOnly | Unbuffered); }
    qint64 size() const override { return m_head.size() + 100; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 left = m_head.size() - pos();
        if (left <= 0) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = std::min(left, maxSize);
        std::memcpy(data, m_head.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_head;
};

} // namespace

TEST(UnicodeTextFile, ReadsWholeUnitsUpToTheLimit)
{
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 maxUnits;
        OverCap over;
        UnicodeTextRead::Result result;
        std::u16string text;
    } cases[] = {
        {"mark only", QByteArray("\xFF\xFE", 2), 4, OverCap::KeepNothing, UnicodeTextRead::Complete, u""},
        {"odd last byte dropped", QByteArray("\xFF\xFE" "a\0b", 5), 4, OverCap::KeepNothing,
         UnicodeTextRead::Complete, u"a"},
        {"zero units kept", QByteArray("\xFF\xFE" "a\0\0\0b\0", 8), 4, OverCap::KeepNothing,
         UnicodeTextRead::Complete, std::u16string(u"a\0b", 3)},
        {"high bytes", QByteArray("\xFF\xFE" "\x5C\xD5\x00\xD8", 6), 4, OverCap::KeepNothing,
         UnicodeTextRead::Complete, u"\xD55C\xD800"},
        {"exactly the limit", QByteArray("\xFF\xFE" "a\0b\0", 6), 2, OverCap::KeepNothing,
         UnicodeTextRead::Complete, u"ab"},
        {"one unit over", QByteArray("\xFF\xFE" "a\0b\0c\0", 8), 2, OverCap::KeepNothing,
         UnicodeTextRead::TooLarge, u""},
        {"one unit over, the first kept", QByteArray("\xFF\xFE" "a\0b\0c\0", 8), 2, OverCap::KeepFirst,
         UnicodeTextRead::TooLarge, u"ab"},
        {"an odd byte past the limit counts", QByteArray("\xFF\xFE" "a\0b\0c", 7), 2, OverCap::KeepFirst,
         UnicodeTextRead::TooLarge, u"ab"},
        {"big-endian mark", QByteArray("\xFE\xFF\0a", 4), 4, OverCap::KeepNothing, UnicodeTextRead::NotUnicode, u""},
        {"FF then 00", QByteArray("\xFF\x00" "a\0", 4), 4, OverCap::KeepNothing, UnicodeTextRead::NotUnicode, u""},
        {"FF then D8", QByteArray("\xFF\xD8\xFF\xE0", 4), 4, OverCap::KeepNothing, UnicodeTextRead::NotUnicode, u""},
        {"one byte", QByteArray("\xFF", 1), 4, OverCap::KeepNothing, UnicodeTextRead::NotUnicode, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.seek(1)) << "read from anywhere";
        ScriptedPrompts prompts;
        std::u16string text = u"old";
        const UnicodeTextRead read = ReadUnicodeText(file, QStringLiteral("f.txt"), prompts, c.maxUnits, text, c.over);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(read.cause.isEmpty());
        EXPECT_EQ(prompts.messages, c.result == UnicodeTextRead::NotUnicode
                                        ? QStringList{QStringLiteral("f.txt is not a Unicode Text File!!!")}
                                        : QStringList());
    }
}

TEST(UnicodeTextFile, ReadsWhatTheScriptFormatWrites)
{
    const std::u16string text(u"ab\r\n\xD800\x00A0\0\xFFFF", 8);
    QByteArray bytes = QByteArray::fromStdString(script_file::encode(text));
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ScriptedPrompts prompts;
    QString read;
    EXPECT_EQ(ReadUnicodeText(file, QStringLiteral("s.txt"), prompts, 100, read).result, UnicodeTextRead::Complete);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(read.utf16()), std::size_t(read.size())), text);
}

TEST(UnicodeTextFile, FilesThatCannotBeOpenedOrReadSayWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.htm")));
    ScriptedPrompts prompts;
    const struct {
        const char* name;
        QString path;
        QString cause;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("missing.txt")), QStringLiteral("No such file or directory")},
        {"folder", dir.filePath(QStringLiteral("folder.htm")), QStringLiteral("not a regular file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QStringLiteral("old");
        const UnicodeTextRead read = ReadUnicodeText(c.path, prompts, 100, text);
        EXPECT_EQ(read.result, UnicodeTextRead::CannotOpen);
        EXPECT_EQ(read.cause, c.cause);
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << "the caller says it";

    FailingFile failing(QByteArray("\xFF\xFE" "a\0b\0", 6));
    std::u16string text;
    const UnicodeTextRead read = ReadUnicodeText(failing, QStringLiteral("d.txt"), prompts, 100, text);
    EXPECT_EQ(read.result, UnicodeTextRead::Failed);
    EXPECT_EQ(read.cause, QStringLiteral("Input/output error"));
    EXPECT_EQ(text, u"ab") << "what came before the error is kept";
}
