#ifndef NKSEARCHSECTION_H
#define NKSEARCHSECTION_H

#include "NKSection.h"

// RuradaDBSearch: looks one record up by its key (or, when no key matches,
// by the table's InputWhenForeignFields) among the records the user sees,
// and answers RowData echoing SenderWidget, Key and Role. Role "Label" and
// "Browse" (a grid cell) get the record's label; "Complete" and any other
// role the record's values in column order joined by "|". RowModifiers
// carries the six modifiers joined by ",".
class DOLVAN_STANDIN_SERVER_EXPORT NKSearchSection : public NKSection
{
public:
    bool run(NKActionContext& context, const NKXmlElement& section) override;
};

#endif // NKSEARCHSECTION_H
