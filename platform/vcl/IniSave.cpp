/*
 * Opens a batch on the shared profile engine, ended by Commit or else by the destructor.
 */
#include "platform/vcl/IniSave.h"

#include "platform/profile/ProfileEngine.h"
#include "platform/vcl/Exception.h"

namespace vcl {

IniSave::IniSave() { profile::ProfileEngine::Instance().BeginBatch(); }

IniSave::~IniSave()
{
    if (m_open)
        profile::ProfileEngine::Instance().EndBatch(false);
}

void IniSave::Commit()
{
    // Cleared before the throw, so the destructor does not end the batch again.
    m_open = false;
    if (const auto refused = profile::ProfileEngine::Instance().EndBatch(true))
        throw Exception("Unable to write to " + *refused);
}

} // namespace vcl
