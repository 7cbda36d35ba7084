/*
 * Brackets profile writes in a batch that the constructor opens and Commit or the destructor ends.
 */
#include "platform/vcl/IniSave.h"

#include "platform/context/PlatformContext.h"
#include "platform/profile/ProfileEngine.h"
#include "platform/vcl/Exception.h"

namespace vcl {

IniSave::IniSave() { platform::PlatformContext::Current().Profiles().BeginBatch(); }

IniSave::~IniSave()
{
    if (m_open)
        platform::PlatformContext::Current().Profiles().EndBatch(false);
}

void IniSave::Commit()
{
    // Cleared first, so that if the throw below unwinds the object, the destructor does not end
    // the batch again.
    m_open = false;
    if (const auto refused = platform::PlatformContext::Current().Profiles().EndBatch(true))
        throw Exception("Unable to write to " + *refused);
}

} // namespace vcl
