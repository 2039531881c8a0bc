// Keys of the checker's test book.
// clang-format off
DL_LANG_GROUP(Test, "Test")
DL_LANG_KEY(Ok) DL_LANG_KEY(Upgrade) DL_LANG_KEY(Brief) DL_LANG_KEY(Empty) DL_LANG_KEY(Missing)
DL_LANG_DATA_KEY(Data)
