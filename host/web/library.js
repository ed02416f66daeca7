// JavaScript the game's module carries. SDL's Web Audio code calls these from its inline
// scripts, where the linker cannot see it; depending on them here pulls them in.
mergeInto(LibraryManager.library, {
  mirelWebKeepAudioHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  mirelWebKeepAudioHelpers: function () {},
});
