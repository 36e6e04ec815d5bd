#ifndef STANDINPLUGINFILE_H
#define STANDINPLUGINFILE_H

#include <QString>

// The stand-in plug-in is built once and staged under the name of every form
// of the catalogue; the host names a plug-in after its file, and so does the
// plug-in itself.
class StandinPluginFile
{
public:
    // The object name of the file this copy of the plug-in was loaded from
    // ("FormCity" for libFormCity.so); empty when it cannot be told.
    static QString objectName();
};

#endif // STANDINPLUGINFILE_H
