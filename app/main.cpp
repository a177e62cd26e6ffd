/*
 * Hands the command line to RunProgram, with a message box for its failure line.
 */
#include "app/program.h"
#include "platform/host/message_box.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv, [](const std::string& line) { tf::ShowMessageBox("Trefoil", line); });
}
