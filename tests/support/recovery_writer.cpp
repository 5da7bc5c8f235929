// Writes two texts over one recovery copy in turn, without end, so that a
// test can kill it in the middle of a write and look at what is left.
//   recovery_writer FOLDER
#include "document/recovery_store.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // Large enough that most kills land inside a write.
    const QByteArray texts[] = {QByteArray(4 << 20, 'a'), QByteArray(3 << 20, 'b')};
    recovery::Copy copy = recovery::copyFor(QString::fromLocal8Bit(argv[1]), recovery::Kind::Edits,
                                            QStringLiteral("/scripts/ferry.txt"), getpid());
    std::puts("writing");
    std::fflush(stdout);
    for (unsigned i = 0;; ++i)
        if (!recovery::write(copy, texts[i % 2]).isEmpty())
            return 1;
}
