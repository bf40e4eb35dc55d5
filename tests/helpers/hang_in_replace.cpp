// A writer that never finishes: it replaces the file named by its argument,
// says "writing" once a megabyte is out, and then waits to be killed.
#include "shared/file_replace.h"

#include <QIODevice>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    Fncts::replaceFile(QString::fromLocal8Bit(argv[1]), [](QIODevice& out) {
        out.write(QByteArray(1 << 20, 'x'));
        std::puts("writing");
        std::fflush(stdout);
        ::sleep(120);
        return false;
    });
    return 1;
}
