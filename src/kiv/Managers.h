#pragma once

namespace kiv {

/// Ends the running application and drops the state of every process-wide manager, started or not, so
/// that another application can start in this process. Call it while the platform is still up.
void shutdownManagers();

} // namespace kiv
