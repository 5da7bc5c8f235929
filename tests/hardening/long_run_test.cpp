// A thousand open, edit, save and reopen cycles in one process: nothing may
// pile up. LeakSanitizer (the sanitizer build) checks for leaks at exit.
#include "support/window_fixture.h"

#include <QTextCursor>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define TOLLIVAR_ASAN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLLIVAR_ASAN_ALLOCATOR 1
#endif
#endif
#if defined(TOLLIVAR_ASAN_ALLOCATOR)
// From the sanitizer runtime; its header is not installed with every compiler.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Heap in use; under AddressSanitizer malloc is its allocator, not glibc's.
std::size_t heapInUse()
{
#if defined(TOLLIVAR_ASAN_ALLOCATOR)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

const QString kScript = QStringLiteral("if (a) {\r\n\tb();\r\n}\r\n");

} // namespace

using LongRun = WindowFixture;

TEST_F(LongRun, AThousandCyclesLeaveTheHeapAsAfterTheFirst)
{
    const QString script = writeFile(QStringLiteral("long.txt"), scriptBytes(kScript));
    const QByteArray edited = scriptBytes(kScript + u'x');
    constexpr int kCycles = 1000;
    std::size_t afterFirst = 0;
    for (int i = 0; i < kCycles; ++i) {
        ASSERT_TRUE(document().openDocumentFile(script)) << "cycle " << i;
        editor().moveCursor(QTextCursor::End);
        ASSERT_TRUE(editor().ReplaceSel(QStringLiteral("x")));
        ASSERT_TRUE(document().fileSave()) << "cycle " << i;
        if (i % 100 == 0) {
            ASSERT_EQ(readFile(script), edited) << "cycle " << i;
        }
        ASSERT_TRUE(document().openDocumentFile(script)) << "cycle " << i;
        ASSERT_FALSE(document().isModified());
        // Back to the start, so each cycle does the same work.
        editor().selectAll();
        ASSERT_TRUE(editor().ReplaceSel(kScript));
        ASSERT_TRUE(document().fileSave());
        QCoreApplication::sendPostedEvents();
        if (i == 0)
            afterFirst = heapInUse();
    }
    const std::size_t afterLast = heapInUse();
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << qPrintable(m_prompts.messages.join(u'\n'));
    EXPECT_EQ(readFile(script), scriptBytes(kScript));
    EXPECT_GT(afterFirst, 0u);
    EXPECT_LE(double(afterLast), double(afterFirst) * 1.05) << afterFirst << " bytes -> " << afterLast;
}
