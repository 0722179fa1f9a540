// What the page and its tests may ask the running game (linked with --post-js).
// Module.saucerPref(key): the float the game's store holds for `key`, 0 when absent.
Module['saucerPref'] = function(key) {
  return ccall('saucer_pref', 'number', ['string'], [String(key)]);
};
