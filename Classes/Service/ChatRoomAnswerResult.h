#pragma once

// The result of a chat answer, as the detail row's result_a to result_c give it; anything else is none.
enum ChatRoomAnswerResult {
    kChatRoomAnswerResultNone = 0,
    kChatRoomAnswerResultBad = 1,
    kChatRoomAnswerResultGood = 2,
    kChatRoomAnswerResultGreat = 3,
};
