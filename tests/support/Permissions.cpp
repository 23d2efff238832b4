/*
 * Clears three capabilities with which a process passes over file permission checks, and writes
 * its other capabilities back as they were read.
 */
#include "support/Permissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

void heedFilePermissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, capabilities);
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // Clearing the permitted set as well keeps the process from raising them again.
        for (auto set : {&__user_cap_data_struct::effective, &__user_cap_data_struct::permitted})
            capabilities[capability / 32].*set &= ~(1u << (capability % 32));
    }
    syscall(SYS_capset, &header, capabilities);
}
