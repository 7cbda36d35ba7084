/*
 * Runs fontconfig's FcInit on a thread; the destructor waits for it to finish.
 */
#include "platform/host/desktop/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace host {

FontConfigWarmUp::FontConfigWarmUp() : m_thread([] { (void)FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { m_thread.join(); }

} // namespace host
