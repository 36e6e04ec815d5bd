#ifndef NKCHANGEMODIFIERSSECTION_H
#define NKCHANGEMODIFIERSSECTION_H

#include "NKSection.h"

// RuradaDBChangeModifiers: sets the modifiers of one record; "-1" leaves a
// modifier as it is. Annulling or enabling again (enabled) takes the
// disable right on the form, hiding or showing again (visible) a user type
// below 3, any other modifier the write right. A record already annulled
// is not annulled again: the request fails, and with it whatever else the
// annulment would have reversed. Answers ChangeModifiers with the key and
// the modifiers asked.
class DOLVAN_STANDIN_SERVER_EXPORT NKChangeModifiersSection : public NKSection
{
public:
    bool writes() const override { return true; }
    bool run(NKActionContext& context, const NKXmlElement& section) override;

private:
    static bool mayChange(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                          const QList<int>& modifiers, QString* error);
};

#endif // NKCHANGEMODIFIERSSECTION_H
