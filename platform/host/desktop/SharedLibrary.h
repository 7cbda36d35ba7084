#pragma once
// A shared library opened at run time (RTLD_NOW | RTLD_LOCAL), so that clients of optional
// services cost nothing at start-up; closed again when the object goes.
#include <string>

namespace host {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    // The dynamic loader's message for the last failure to open or resolve.
    const std::string& Error() const { return m_error; }

    // Stores the address of the named function in pointer; false (pointer null) when it is missing.
    template <typename Pointer>
    bool Resolve(const char* name, Pointer& pointer)
    {
        pointer = reinterpret_cast<Pointer>(Symbol(name));
        return pointer != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* m_handle;
    std::string m_error;
};

} // namespace host
