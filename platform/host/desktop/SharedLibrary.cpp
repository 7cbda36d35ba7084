/*
 * Holds one dlopen handle for the object's lifetime and keeps the loader's message from the latest
 * failure.
 */
#include "platform/host/desktop/SharedLibrary.h"

#include <dlfcn.h>

namespace host {

namespace {

std::string LastError()
{
    const char* message = dlerror();
    return message ? message : "";
}

} // namespace

SharedLibrary::SharedLibrary(const char* soname)
    : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        m_error = LastError();
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

void* SharedLibrary::Symbol(const char* name)
{
    if (!m_handle)
        return nullptr;
    // Drops any older message, so that the one read below belongs to this lookup.
    dlerror();
    void* address = dlsym(m_handle, name);
    if (!address)
        m_error = LastError();
    return address;
}

} // namespace host
