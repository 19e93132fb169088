// placeholder until the configuration access lands
