// quorrel-convert: the command-line converter.
#include "convert/ConvertCli.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunConvertCli(app.arguments());
}
