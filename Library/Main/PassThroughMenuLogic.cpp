/*
 * Registers the pass-through logic and forwards each menu message to the program object, always
 * answering 0.
 */
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Main/MainProgram.h"

void PassThroughMenuLogic::Register() {
    RegisterLogicClass<PassThroughMenuLogic>();
}

int PassThroughMenuLogic::OnMenuMessage(int message, void* data) {
    MainProgram::Instance()->OnMessage(message, data);
    return 0;
}
