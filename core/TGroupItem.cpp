#include "core/TGroupItem.h"

#include "core/GetField.h"
#include "platform/vcl/SysUtils.h"

TGroupItem::TGroupItem(std::string_view itemLine)
    : Title(GetField(itemLine, "\"", 2)),
      CommandLine(GetField(itemLine, "\"", 4)),
      // Comma fields count over the whole line, quotes included: a comma in the title shifts them.
      Directory(GetField(itemLine, ",", 3)),
      IconPath(GetField(itemLine, ",", 4)),
      IconIndex(vcl::Low16(vcl::StrToIntDef(GetField(itemLine, ",", 7), 0))),
      ItemLine(CutText(itemLine))
{
}
