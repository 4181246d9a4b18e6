// The socket library bound at run time: every function from the first library that has it, and
// a clear error naming the first function that none of them has.
#include "reporter/send/mail/socket_library.h"
#include <gtest/gtest.h>

TEST(SocketLibrary, BindsFromTheLibrariesInOrder) {
    const TSocketFunctions functions = BindSocketFunctions({"no-such-library.dll", "ws2_32.dll"});
    EXPECT_NE(functions.connect, nullptr);
    EXPECT_NE(functions.select, nullptr);
    EXPECT_NE(&Sockets(), nullptr);
}

TEST(SocketLibrary, NamesTheFunctionNoLibraryHas) {
    try {
        BindSocketFunctions({"kernel32.dll"});
        FAIL() << "bound without a socket library";
    } catch (const EVessarFuncNotFoundError& e) {
        EXPECT_EQ(e.Message(), "WinSock's function \"WSAStartup\" can not be found");
    }
}
