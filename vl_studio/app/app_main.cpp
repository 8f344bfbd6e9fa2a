// The one exported symbol of the application library.
#include "platform/quadro/app_entry.h"

#include "vl_studio/app/app_entry.h"

QUADRO_APP_EXPORT void quadro_app_main(quadro::Engine* engine, const std::vector<std::string>* arguments)
{
    vl::runApp(engine, arguments ? *arguments : std::vector<std::string>());
}
