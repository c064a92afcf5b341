/*
 * Starts a roll call from the main window: with at least one name loaded it runs the draw window
 * modally and returns; with none it shows an information message, then opens the name import.
 */
#include "roll_call.h"

#include "windows/draw_window.h"
#include "windows/info_message.h"
#include "windows/main_window.h"
#include "windows/name_import.h"
#include "windows/name_list_model.h"

using namespace Qt::Literals::StringLiterals;

namespace quorava {

void runRollCall(MainWindow &window)
{
    if (window.namesModel()->rowCount() != 0) {
        runDrawWindowModally(window.state(), window.random(), &window);
        return;
    }
    showInformation(u"先导入再点名！"_s, &window);
    runNameImport(window);
}

} // namespace quorava
